#pragma once
// The file service on a desktop: the files are the machine's own, reached with
// std::filesystem and file streams.
#include "platform/io/Files.h"

namespace pulp {

class DesktopFileSystem final : public FileSystem {
public:
    FileRead ReadFile(const std::filesystem::path& file) const override;
    bool WriteFile(const std::filesystem::path& file, std::string_view bytes, std::string& error) override;
    bool IsFile(const std::filesystem::path& path) const override;
    bool IsFolder(const std::filesystem::path& path) const override;
    std::vector<std::string> FileNames(const std::filesystem::path& folder) const override;
    bool CreateFolders(const std::filesystem::path& folder, std::string& error) override;
    void Remove(const std::filesystem::path& path) override;
    void KeepPrivate(const std::filesystem::path& file) override;
};

}  // namespace pulp
