// A template file, instantiated into a fresh scene the way the game spawns
// fighters, props and effects.
#include "FuzzContent.h"
#include "platform/core/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pulp;
    fuzz::Content().Add(std::string(fuzz::kAssets) + "/fuzz/Input.json", fuzz::Bytes(data, size));
    Engine engine(fuzz::kAssets);
    Scene& scene = engine.NewScene("fuzz");
    fuzz::ExpectContentErrorsOnly([&] {
        scene.Instantiate("fuzz/Input", Vec3(0.0f), kIdentityRotation);
        // One tick runs the creation hooks that read what was loaded.
        engine.Frame(1.0f / 60.0f);
    });
    return 0;
}
