// The plain preference store's file.
#include "FuzzStores.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pulp;
    // No extra file is passed, so the save folder holds just the input.
    fuzz::CheckSaveReadsBack<PreferenceStore>(data, size, SaveFiles::PlainPath(fuzz::kSaveFolder));
    return 0;
}
