// The protected store's file, under a fixed install key so that values sealed
// in the seeds verify and the mutations start from believed values.
#include "FuzzStores.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pulp;
    fuzz::CheckSaveReadsBack<ProtectedStore>(
        data, size, SaveFiles::ProtectedPath(fuzz::kSaveFolder), SaveFiles::InstallKeyPath(fuzz::kSaveFolder).string(),
        "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f\n");
    return 0;
}
