#pragma once
// The saved data of one run: both preference stores of the save folder,
// loaded and bound to DataFunctions for the lifetime of this object.
#include <filesystem>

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
    PreferenceStore& plain() { return plain_; }
    ProtectedStore& protectedStore() { return protected_; }

private:
    std::filesystem::path folder_;
    PreferenceStore plain_;
    ProtectedStore protected_;
};

}  // namespace pulp
