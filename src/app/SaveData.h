#pragma once
// The saved data of one run: both preference stores of the save folder,
// loaded and bound to DataFunctions for the lifetime of this object.
#include <filesystem>
#include <string>

#include "platform/io/Preferences.h"

namespace pulp {

class SaveData {
public:
    // An empty folder means the user's data folder.
    explicit SaveData(const std::filesystem::path& folder);
    ~SaveData();
    SaveData(const SaveData&) = delete;
    SaveData& operator=(const SaveData&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    // Binds these stores to DataFunctions again, after another SaveData took them over for a while.
    void Bind();
    PreferenceStore& plain() { return plain_; }
    ProtectedStore& protectedStore() { return protected_; }

private:
    std::filesystem::path folder_;
    PreferenceStore plain_;
    ProtectedStore protected_;
};

// A save folder of its own for a run that must not touch the player's saves
// (a replay, a scenario): a fresh folder in the temp folder, named
// "pulpstreet-<purpose>-" and a unique end, removed when this goes. The path
// is empty when no folder could be made.
class ScratchSaveFolder {
public:
    explicit ScratchSaveFolder(const std::string& purpose);
    ~ScratchSaveFolder();
    ScratchSaveFolder(const ScratchSaveFolder&) = delete;
    ScratchSaveFolder& operator=(const ScratchSaveFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace pulp
