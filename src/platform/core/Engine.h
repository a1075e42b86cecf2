#pragma once
// The engine: the services that outlive a scene (clock, random generator,
// virtual controls, sound, resources) and the loop that advances the game.
//
// The game advances in fixed ticks of 1/60 s of real time, whatever the
// display does, so that a seed plays the same game at 30, 60, 120 or 144 Hz.
// The platform calls Frame(realDelta) once per display frame; it runs as many
// ticks as real time asks (at most Time::maxTicksPerFrame, the rest of a long
// stall is dropped) and then draws the latest state. Nothing in it blocks.
//
// One tick, in this order (tests and replays depend on it):
//   1. time             the clock advances; a slow motion whose real span is over ends
//   2. input            the tick hook (bot, script) writes the controls; edges computed;
//                       the input hook reads them (a recording) or puts recorded ones back (a replay)
//   3. physics          fixed steps for the tick's scaled time; contacts after each step
//   4. frame hooks      OnFirstActive of new components, then OnFrame in creation order
//   5. timers           timed calls due, then waiting routines due
//   6. animation        controllers advance; events and state callbacks fire in clip order
//   7. late frame hooks OnLateFrame in creation order
//   8. clean-up         destroyed objects removed (repeated until none is left)
//   9. scene switch     a scene asked for during the tick replaces the old one;
//                       one slice of a background load is done
// After the ticks of a display frame: draw (window builds only).
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Bindings.h"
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
    float progress = 0.0f;  // 0..1, the share of the load's slices done
};

class Engine {
public:
    explicit Engine(std::filesystem::path assetRoot, std::uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const Time& time() const { return time_; }
    Random& random() { return random_; }
    // The sound side's own generator (which clip of a table entry plays).
    // Apart from random(), so what is heard never moves the game's rolls: a
    // seed plays the same game with or without sound.
    Random& soundRandom() { return soundRandom_; }
    Input& input() { return input_; }
    // Which keys and gamepad buttons drive the player's actions (the devices read them).
    Bindings& bindings() { return bindings_; }
    Resources& resources() { return resources_; }
    Audio& audio() { return audio_; }

    // ---- the one owner of time ----
    // The game's global time scale; 0 pauses. A pause wins over any slow
    // motion, and a slow motion that ends during a pause leaves it paused.
    void SetTimeScale(float scale);
    // Slows the game to `scale` for `realSeconds` of real time; a new request
    // replaces a running one, whether longer or shorter.
    void StartSlowMotion(float scale, float realSeconds);
    void EndSlowMotion();
    bool slowMotion() const { return slowMotionEnd_ >= 0.0; }
    void SetTargetFrameRate(int framesPerSecond) { time_.targetFrameRate = framesPerSecond; }
    // The platform holds the game still while the app is in the background or
    // has lost focus; sound holds still with it.
    void SetSuspended(bool suspended);
    bool suspended() const { return suspended_; }

    // ---- scenes ----
    Scene* scene() const { return scene_.get(); }
    // An empty scene (tests, code-built scenes). Outside a tick it replaces the
    // current one at once; inside one it is built beside it and takes over
    // when the tick ends, so the running scene is never freed under itself.
    Scene& NewScene(std::string name);
    // Loads assets/scenes/<name>.json. Outside a tick it happens at once and a
    // bad file throws ContentError (the old scene stays); inside a tick it
    // happens when the tick ends and a bad file is logged.
    void LoadScene(std::string name);
    // Loads in slices, one per tick (the file, then each template it uses),
    // and swaps the scene in at the end of the tick its last slice is done in.
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string name);

    // ---- the loop ----
    // One display frame of `realDelta` seconds: the ticks it is owed, then the draw.
    // Bad content met inside a tick (a template first loaded mid-level) stops
    // the game on that tick: no more ticks and no draw, ever, and failure()
    // says why, so the platform ends the run before anything saves a half-played level.
    void Frame(float realDelta);
    const std::string& failure() const { return failure_; }
    // Exactly one tick of `realDelta` seconds, whatever its length (tests of
    // long steps; the game itself only calls Frame).
    void Step(float realDelta);
    bool inTick() const { return inTick_; }
    // Called at the start of every tick, before input edges: where a bot or a
    // script writes the controls, so they act per tick like a player's hands.
    void SetTickHook(std::function<void()> hook) { tickHook_ = std::move(hook); }
    // Called after the tick's input edges are made, before anything reads
    // them: a recording takes the controls there, a replay puts them back.
    void SetInputHook(std::function<void()> hook) { inputHook_ = std::move(hook); }
    // Called after every tick; a runner may stop the rest of the frame's ticks there.
    void SetAfterTickHook(std::function<void()> hook) { afterTickHook_ = std::move(hook); }
    void SetDrawHook(std::function<void(Scene&)> draw) { draw_ = std::move(draw); }
    // Whether the frames are drawn. A headless run's are not, so work that only
    // feeds the picture (particles) is skipped there; nothing the game decides
    // may hang on it.
    bool drawn() const { return static_cast<bool>(draw_); }
    // Called with each new scene once its objects are created.
    void SetSceneLoadedHook(std::function<void(Scene&)> hook) { sceneLoaded_ = std::move(hook); }
    // Called with a scene file's name just before its objects are made, while
    // the old scene's clock still runs, with the seed the new scene's clock
    // starts from (where a recording of one level ends and the next begins).
    void SetSceneBuildHook(std::function<void(const std::string&, std::uint64_t)> hook) {
        sceneBuild_ = std::move(hook);
    }

    // Every scene file built after the first runs on a clock of its own: its
    // time and ticks start from zero, at full speed, and the random generator
    // from a seed of its own, drawn from the one before unless SeedNextScene
    // gave one. A level then plays the same from its seed, saves and inputs,
    // whether it is a run's first scene or follows an hour in the menus, and
    // a recording of it can be played back.
    std::uint64_t sceneSeed() const { return sceneSeed_; }
    void SeedNextScene(std::uint64_t seed) { nextSceneSeed_ = seed; }

    // The window keeps the inputs of the level being played, so that its end
    // panels can offer to watch it again; a headless run keeps none.
    bool CanWatchReplay() const { return canWatchReplay_ && canWatchReplay_(); }
    // Asks the platform to play the level back; nothing where it cannot.
    void WatchReplay() {
        if (watchReplay_) watchReplay_();
    }
    void SetReplayHooks(std::function<bool()> available, std::function<void()> watch) {
        canWatchReplay_ = std::move(available);
        watchReplay_ = std::move(watch);
    }

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Asks the platform to show a web address in the browser. Only http and
    // https addresses go out (a link must not start a program); without a
    // platform that can (headless) the address is only logged. False when refused.
    bool OpenURL(const std::string& url);
    void SetOpenURLHook(std::function<void(const std::string&)> hook) { openURL_ = std::move(hook); }
    // Asks the device to vibrate (a phone's motor, a gamepad's rumble) at a
    // strength of 0..1 for a span of real seconds; nothing where it cannot.
    void Vibrate(float strength, float seconds) {
        if (vibrate_) vibrate_(strength, seconds);
    }
    void SetVibrateHook(std::function<void(float, float)> hook) { vibrate_ = std::move(hook); }
    // Skips the remaining ticks of the display frame being run.
    void StopTicks() { stopTicks_ = true; }

    std::uint64_t NextSceneSerial() { return ++sceneSerial_; }

    // While one lives, scene changes asked for wait for the end of the next
    // tick, as they do inside one: for game code run outside a tick (a tap or
    // a click handled between frames) that must not free its own scene.
    class SceneChangesWait {
    public:
        explicit SceneChangesWait(Engine& engine) : engine_(engine) { ++engine_.holds_; }
        ~SceneChangesWait() { --engine_.holds_; }
        SceneChangesWait(const SceneChangesWait&) = delete;
        SceneChangesWait& operator=(const SceneChangesWait&) = delete;

    private:
        Engine& engine_;
    };

private:
    struct AsyncLoad;
    void RunTick(float realDelta);
    void UpdateScale();
    void BuildScene(const std::string& name, const Json& json);
    void ReplaceScene(std::unique_ptr<Scene> next);
    // The clock and the random generator as a new scene starts them.
    void RestartClock(std::uint64_t seed);
    // All a scene's clock is, kept aside while a new scene is built.
    struct ClockState {
        Time time;
        Random random;
        std::uint64_t seed;
        float baseScale, slowScale;
        double slowMotionEnd;
    };
    ClockState SaveClock() const;
    void RestoreClock(const ClockState& clock);
    // A tick runs, a scene is being built or torn down: scene requests wait.
    bool busy() const { return inTick_ || building_ || replacing_ || holds_ > 0; }
    void ApplyPendingScenes();
    void AdvanceAsyncLoads();

    Time time_;
    Random random_;
    Random soundRandom_;
    Input input_;
    Bindings bindings_;
    Resources resources_;
    Audio audio_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> pendingScene_;  // made by NewScene during a tick
    std::string pendingLoad_;
    std::vector<std::unique_ptr<AsyncLoad>> asyncLoads_;
    std::function<void()> tickHook_, inputHook_, afterTickHook_;
    std::function<void(Scene&)> draw_;
    std::function<void(Scene&)> sceneLoaded_;
    std::function<void(const std::string&, std::uint64_t)> sceneBuild_;
    std::function<void(const std::string&)> openURL_;
    std::function<void(float, float)> vibrate_;
    std::function<bool()> canWatchReplay_;
    std::function<void()> watchReplay_;
    double tickAccumulator_ = 0.0;
    double snapDebt_ = 0.0;  // real time left out by snapping frames to whole ticks
    float baseScale_ = 1.0f;
    float slowScale_ = 1.0f;
    double slowMotionEnd_ = -1.0;  // real time the running slow motion ends at; -1: none
    std::uint64_t sceneSerial_ = 0;
    int scenesBuilt_ = 0;
    std::uint64_t sceneSeed_;
    std::optional<std::uint64_t> nextSceneSeed_;
    std::int64_t ticksRun_ = 0;  // every tick of the run, whatever scene it was in (the sound's clock)
    bool suspended_ = false;
    bool inTick_ = false;
    bool building_ = false;
    bool replacing_ = false;
    int holds_ = 0;  // SceneChangesWait alive
    bool stopTicks_ = false;
    bool quitRequested_ = false;
    std::string failure_;  // the content error that stopped the game; empty while it runs
};

}  // namespace pulp
