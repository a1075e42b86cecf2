/*
 * Loads both stores of a save folder and lends them to DataFunctions by pointer, so a SaveData
 * must live as long as they are in use; also makes and removes scratch folders.
 */
#include "app/SaveData.h"

#include <cstdlib>
#include <system_error>

#include "level/DataFunctions.h"

namespace pulp {

namespace {
std::filesystem::path Resolve(const std::filesystem::path& folder) {
    return folder.empty() ? DefaultSaveFolder() : folder;
}
}  // namespace

SaveData::SaveData(const std::filesystem::path& folder)
    : folder_(Resolve(folder)),
      plain_(SaveFiles::PlainPath(folder_)),
      protected_(SaveFiles::ProtectedPath(folder_), SaveFiles::InstallKeyPath(folder_)) {
    plain_.Load();
    protected_.Load();
    Bind();
}

void SaveData::Bind() {
    DataFunctions::Bind(&protected_);
    DataFunctions::BindPlain(&plain_);
}

SaveData::~SaveData() {
    // Another SaveData may have bound its own stores since, and those must stay bound.
    if (DataFunctions::Bound() == &protected_) DataFunctions::Bind(nullptr);
    if (DataFunctions::Plain() == &plain_) DataFunctions::BindPlain(nullptr);
}

ScratchSaveFolder::ScratchSaveFolder(const std::string& purpose) {
    // mkdtemp makes the folder under a name no other run has, at once.
    std::string pattern = (std::filesystem::temp_directory_path() / ("pulpstreet-" + purpose + "-XXXXXX")).string();
    // mkdtemp writes the unique end into `pattern` itself; on failure the path stays empty.
    if (::mkdtemp(pattern.data())) path_ = pattern;
}

ScratchSaveFolder::~ScratchSaveFolder() {
    std::error_code ec;
    // With an error code, a failed removal does not throw out of the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace pulp
