#include "app/HeadlessRunner.h"

#include <chrono>

#include "app/SaveData.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace pulp {

int HeadlessRunner::Run(std::ostream& out) {
    Log::SetVerbose(options_.verbose);
    const auto wallStart = std::chrono::steady_clock::now();
    const std::filesystem::path assets =
        options_.assetsDir.empty() ? Resources::FindRoot("/proc/self/exe") : std::filesystem::path(options_.assetsDir);
    Engine engine(assets, options_.seed);
    SaveData saves(options_.saveDir);

    const std::string sceneName = options_.scene.empty() ? std::string("Empty") : options_.scene;
    try {
        engine.LoadScene(sceneName);
    } catch (const ContentError& e) {
        Log::Error(e.what());
        return kExitContent;
    }

    const double endTime = options_.maxSeconds;
    while (!engine.quitRequested()) {
        if (engine.time().time + 1e-9 >= endTime) break;
        if (options_.maxFrames >= 0 && engine.time().frameCount >= options_.maxFrames) break;
        engine.Frame(options_.frameTime);
    }

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    Json summary = Json::object();
    summary["frames"] = engine.time().frameCount;
    summary["game_seconds"] = engine.time().time;
    summary["wall_seconds"] = wall;
    summary["seed"] = options_.seed;
    summary["scene"] = engine.scene() ? engine.scene()->name() : sceneName;
    out << summary.dump() << std::endl;
    return kExitOk;
}

}  // namespace pulp
