#pragma once
// The file service: every read and write of content and saves goes through a
// FileSystem, so a phone or browser build can keep them wherever that platform
// keeps files (an app package, browser storage) without touching the callers.
//
// There is one per process, reached through Files(), rather than one per
// engine: the save stores are used through DataFunctions' static functions and
// outlive scenes, and content is read before any engine exists (the controller
// check). The platform installs its own at
// start-up; until then, and on the desktop, it is the DesktopFileSystem.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pulp {

// What reading a whole file found.
struct FileRead {
    enum class Status { Read, Missing, Failed };
    Status status = Status::Missing;
    std::string bytes;  // the whole file, when Read
    std::string error;  // why, when Failed: "is not a regular file", "can't be opened (Permission denied)"
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // The whole file, text or bytes alike. A missing file is a status rather
    // than an error, since a fresh install has no saves.
    virtual FileRead ReadFile(const std::filesystem::path& file) const = 0;
    // Replaces the file atomically: the bytes go to "<file>.tmp", reach the
    // disk, and the temporary is renamed over the file, so readers see the old
    // bytes or the new ones, never a mix. The folder must exist. Files are
    // written for their owner only: they are the player's saves. False with
    // `error` set when it failed; the old file is then untouched and no
    // temporary is left behind.
    virtual bool WriteFile(const std::filesystem::path& file, std::string_view bytes, std::string& error) = 0;
    virtual bool IsFile(const std::filesystem::path& path) const = 0;
    virtual bool IsFolder(const std::filesystem::path& path) const = 0;
    // The names of the regular files right inside a folder, sorted; none when
    // it is missing. For content listed by what is there (the scenes).
    virtual std::vector<std::string> FileNames(const std::filesystem::path& folder) const = 0;
    // The folder and any missing parents. False with `error` set when it can't be made.
    virtual bool CreateFolders(const std::filesystem::path& folder, std::string& error) = 0;
    // A file, or a folder with everything in it; nothing there is fine.
    virtual void Remove(const std::filesystem::path& path) = 0;
    // Takes away what others than the owner may do with the file, where the
    // platform has owners (a restored copy of the install key may have lost its mode).
    virtual void KeepPrivate(const std::filesystem::path& file) = 0;
};

FileSystem& Files();
// Makes `files` the process's file service (nullptr: the desktop one again)
// and returns the one it replaces. Set it before anything reads or writes.
FileSystem* SetFiles(FileSystem* files);

}  // namespace pulp
