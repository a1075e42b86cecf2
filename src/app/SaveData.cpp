#include "app/SaveData.h"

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
    DataFunctions::Bind(&protected_);
    DataFunctions::BindPlain(&plain_);
}

SaveData::~SaveData() {
    if (DataFunctions::Bound() == &protected_) DataFunctions::Bind(nullptr);
    if (DataFunctions::Plain() == &plain_) DataFunctions::BindPlain(nullptr);
}

}  // namespace pulp
