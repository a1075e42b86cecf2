#pragma once
// The engine: the services that outlive a scene (clock, random generator,
// virtual controls, resources) and the frame loop.
//
// One frame, in this order (tests and replays depend on it):
//   1. input edges       Input::BeginFrame
//   2. physics           fixed steps for the elapsed scaled time; contacts after each step
//   3. frame hooks       OnFirstActive of new components, then OnFrame in creation order
//   4. timers            timed calls due, then waiting routines due
//   5. animation         controllers advance; events and state callbacks fire in clip order
//   6. late frame hooks  OnLateFrame in creation order
//   7. clean-up          destroyed objects removed; a scene load asked for is carried out
//   8. draw              window builds only
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace pulp {

// A scene load in the background; isDone turns true once the new scene runs.
struct SceneLoad {
    std::string name;
    bool isDone = false;
    bool failed = false;
    std::string error;
};

class Engine {
public:
    explicit Engine(std::filesystem::path assetRoot, std::uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    Resources& resources() { return resources_; }
    Audio& audio() { return audio_; }

    Scene* scene() const { return scene_.get(); }
    // An empty scene, replacing the current one at once (tests, code-built scenes).
    Scene& NewScene(std::string name);
    // Loads assets/scenes/<name>.json. Outside a frame it happens at once and a
    // bad file throws ContentError (the old scene stays); inside a frame it
    // happens at the end of the frame and a bad file is logged.
    void LoadScene(std::string name);
    // Reads and parses the file on a loader thread; the scene is built and
    // swapped in on the main thread at the end of the frame it is ready in.
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string name);

    // Runs one frame of `realDelta` seconds.
    void Frame(float realDelta);
    bool inFrame() const { return inFrame_; }
    void SetDrawHook(std::function<void(Scene&)> draw) { draw_ = std::move(draw); }
    // Called with each new scene once its objects are created.
    void SetSceneLoadedHook(std::function<void(Scene&)> hook) { sceneLoaded_ = std::move(hook); }

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    void BuildScene(const std::string& name, const Json& json);
    void ApplyPendingLoads();

    Time time_;
    Random random_;
    Input input_;
    Resources resources_;
    Audio audio_;
    std::unique_ptr<Scene> scene_;
    std::string pendingLoad_;
    struct AsyncLoad {
        std::shared_ptr<SceneLoad> status;
        std::future<Json> parsed;
    };
    std::vector<AsyncLoad> asyncLoads_;
    std::function<void(Scene&)> draw_;
    std::function<void(Scene&)> sceneLoaded_;
    bool inFrame_ = false;
    bool quitRequested_ = false;
};

}  // namespace pulp
