// A scene file, loaded the way the game switches scenes.
#include "FuzzContent.h"
#include "platform/core/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pulp;
    fuzz::Content().Add(std::string(fuzz::kAssets) + "/scenes/FuzzInput.json", fuzz::Bytes(data, size));
    Engine engine(fuzz::kAssets);
    fuzz::ExpectContentErrorsOnly([&] {
        engine.LoadScene("FuzzInput");
        engine.Frame(1.0f / 60.0f);
    });
    return 0;
}
