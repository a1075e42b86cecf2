// A level design, built by the level set-up of the gameplay scene: the input
// is Levels/Level1 and the game starts level 1 on it.
#include "FuzzContent.h"
#include "app/LevelSession.h"
#include "app/SaveData.h"
#include "platform/core/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pulp;
    auto& files = fuzz::Content();
    files.Add(std::string(fuzz::kAssets) + "/Levels/Level1.json", fuzz::Bytes(data, size));
    // Every input starts from a fresh install, so one input's saves never
    // change how the next one plays.
    files.Remove("/save");
    SaveData saves("/save");
    Engine engine(fuzz::kAssets);
    fuzz::ExpectContentErrorsOnly([&] {
        LevelRequest request;
        request.level = 1;
        StartLevel(engine, request);
        // The first ticks release the first wave.
        for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60.0f);
    });
    engine.NewScene("done");
    return 0;
}
