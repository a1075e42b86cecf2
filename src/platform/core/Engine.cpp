#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Template.h"
#include "platform/io/Log.h"

namespace pulp {

namespace {
std::string SceneResource(const std::string& name) { return "scenes/" + name; }

// Every template a scene or template file names, so a background load can
// read and parse them one per tick before the scene is built.
void CollectTemplates(const Json& json, std::vector<std::string>& out) {
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (it.key() == "template" && it->is_string()) {
                const std::string path = it->get<std::string>();
                if (std::find(out.begin(), out.end(), path) == out.end()) out.push_back(path);
            } else {
                CollectTemplates(*it, out);
            }
        }
    } else if (json.is_array()) {
        for (const Json& item : json) CollectTemplates(item, out);
    }
}
}  // namespace

// A background load: the scene file, then the templates it needs, one per
// tick, then the build. Templates land in the resource cache, so the build
// itself no longer reads or parses them.
struct Engine::AsyncLoad {
    std::shared_ptr<SceneLoad> status;
    const Json* scene = nullptr;  // in the resource cache once read
    std::vector<std::string> templates;
    std::size_t next = 0;
};

// The sound generator starts from the game's seed, moved off it so the two never run in step.
Engine::Engine(std::filesystem::path assetRoot, std::uint64_t seed)
    : random_(seed), soundRandom_(seed ^ 0x50554C50534F554Eull), resources_(std::move(assetRoot)), sceneSeed_(seed) {}

Engine::~Engine() {
    // Scene objects reach engine services while they are torn down; what they
    // ask for on the way out is never built.
    replacing_ = true;
    scene_.reset();
    pendingScene_.reset();
    asyncLoads_.clear();
}

// ---- time ----

void Engine::UpdateScale() {
    const bool paused = baseScale_ <= 0.0f;
    time_.paused = paused;
    time_.timeScale = paused ? 0.0f : (slowMotion() ? slowScale_ : baseScale_);
    audio_.SetPaused(paused || suspended_);
}

void Engine::SetTimeScale(float scale) {
    baseScale_ = std::isfinite(scale) ? std::max(scale, 0.0f) : 1.0f;
    UpdateScale();
}

void Engine::StartSlowMotion(float scale, float realSeconds) {
    slowScale_ = std::isfinite(scale) ? std::max(scale, 0.0f) : 1.0f;
    slowMotionEnd_ = time_.unscaledTime + std::max(realSeconds, 0.0f);
    UpdateScale();
}

void Engine::EndSlowMotion() {
    slowMotionEnd_ = -1.0;
    UpdateScale();
}

void Engine::SetSuspended(bool suspended) {
    suspended_ = suspended;
    UpdateScale();
}

// ---- scenes ----

Scene& Engine::NewScene(std::string name) {
    auto fresh = std::make_unique<Scene>(*this, std::move(name));
    if (busy()) {
        pendingScene_ = std::move(fresh);
        return *pendingScene_;
    }
    ReplaceScene(std::move(fresh));
    return *scene_;
}

void Engine::ReplaceScene(std::unique_ptr<Scene> next) {
    // The old scene's objects go first: their teardown still reaches engine
    // services, and a scene they ask for waits until the swap is done.
    replacing_ = true;
    scene_.reset();
    scene_ = std::move(next);
    replacing_ = false;
    if (scene_) Log::Info("scene \"" + scene_->name() + "\" is on");
}

void Engine::RestartClock(std::uint64_t seed) {
    const std::int64_t displayFrames = time_.displayFrames;
    const int targetFrameRate = time_.targetFrameRate;
    time_ = Time{};
    time_.displayFrames = displayFrames;
    time_.targetFrameRate = targetFrameRate;
    baseScale_ = slowScale_ = 1.0f;
    slowMotionEnd_ = -1.0;
    UpdateScale();
    random_.Seed(seed);
    sceneSeed_ = seed;
}

Engine::ClockState Engine::SaveClock() const {
    return {time_, random_, sceneSeed_, baseScale_, slowScale_, slowMotionEnd_};
}

void Engine::RestoreClock(const ClockState& c) {
    time_ = c.time;
    random_ = c.random;
    sceneSeed_ = c.seed;
    baseScale_ = c.baseScale;
    slowScale_ = c.slowScale;
    slowMotionEnd_ = c.slowMotionEnd;
    UpdateScale();
}

void Engine::BuildScene(const std::string& name, const Json& json) {
    const std::string file = SceneResource(name);
    if (!json.is_object()) throw ContentError(file, "", "a scene must be an object");
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "objects" && it.key() != "settings" && it.key() != "comment")
            throw ContentError(file, "/" + it.key(), "unknown key \"" + it.key() + "\"");
    // The old scene keeps its clock if the new one turns out bad.
    const ClockState old = SaveClock();
    std::uint64_t seed = sceneSeed_;
    if (scenesBuilt_ > 0 && nextSceneSeed_) {
        seed = *nextSceneSeed_;
    } else if (scenesBuilt_ > 0) {
        // Two draws make a seed of its own, each a uniform int below 2^31, in
        // statements of their own so every compiler draws them in this order.
        const auto high = static_cast<std::uint64_t>(random_.Range(0, 0x7fffffff));
        const auto low = static_cast<std::uint64_t>(random_.Range(0, 0x7fffffff));
        seed = high << 31 | low;
    }
    nextSceneSeed_.reset();
    if (sceneBuild_) sceneBuild_(name, seed);
    if (scenesBuilt_ > 0) RestartClock(seed);
    // Built beside the old scene, so a bad file leaves the old one running;
    // scene requests made by the new scene's creation hooks wait for the next tick.
    auto fresh = std::make_unique<Scene>(*this, name);
    building_ = true;
    try {
        if (json.contains("settings")) fresh->SetSettings(json["settings"]);
        // Both sides lvalues: a temporary on one side would copy the whole object list.
        const Json none = Json::array();
        fresh->LoadObjects(json.contains("objects") ? json["objects"] : none, file);
    } catch (...) {
        building_ = false;
        RestoreClock(old);
        throw;
    }
    building_ = false;
    ++scenesBuilt_;
    ReplaceScene(std::move(fresh));
    if (sceneLoaded_) sceneLoaded_(*scene_);
}

void Engine::LoadScene(std::string name) {
    if (busy()) {
        pendingLoad_ = std::move(name);
        return;
    }
    BuildScene(name, resources_.LoadJson(SceneResource(name)));
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(std::string name) {
    auto load = std::make_unique<AsyncLoad>();
    load->status = std::make_shared<SceneLoad>();
    load->status->name = std::move(name);
    auto status = load->status;
    asyncLoads_.push_back(std::move(load));
    return status;
}

void Engine::AdvanceAsyncLoads() {
    for (auto& load : asyncLoads_) {
        SceneLoad& status = *load->status;
        try {
            if (!load->scene) {
                load->scene = &resources_.LoadJson(SceneResource(status.name));
                CollectTemplates(*load->scene, load->templates);
            } else if (load->next < load->templates.size()) {
                // A template's own templates join the list as it is read.
                auto t = resources_.LoadTemplate(load->templates[load->next++]);
                CollectTemplates(t->json(), load->templates);
            } else {
                BuildScene(status.name, *load->scene);
                status.isDone = true;
            }
        } catch (const ContentError& e) {
            status.failed = true;
            status.error = e.what();
            status.isDone = true;
            Log::Error(std::string("scene load failed: ") + e.what());
        }
        const std::size_t slices = load->templates.size() + 2;
        const std::size_t done = status.isDone ? slices : (load->scene ? 1 : 0) + load->next;
        status.progress = static_cast<float>(done) / static_cast<float>(slices);
        // One slice per tick across all loads, so a tick stays short.
        break;
    }
    std::erase_if(asyncLoads_, [](const auto& l) { return l->status->isDone; });
}

void Engine::ApplyPendingScenes() {
    if (pendingScene_) {
        ReplaceScene(std::move(pendingScene_));
        if (sceneLoaded_) sceneLoaded_(*scene_);
    }
    if (!pendingLoad_.empty()) {
        const std::string name = std::exchange(pendingLoad_, {});
        try {
            BuildScene(name, resources_.LoadJson(SceneResource(name)));
        } catch (const ContentError& e) {
            Log::Error(std::string("scene load failed: ") + e.what());
        }
    }
    if (!asyncLoads_.empty()) AdvanceAsyncLoads();
}

// ---- the loop ----

void Engine::RunTick(float realDelta) {
    inTick_ = true;
    time_.unscaledDeltaTime = realDelta;
    time_.unscaledTime += realDelta;
    // The slow motion's span is real time: it ends on the tick that reaches it.
    if (slowMotion() && time_.unscaledTime + 1e-9 >= slowMotionEnd_) EndSlowMotion();
    time_.deltaTime = realDelta * time_.timeScale;
    time_.time += time_.deltaTime;
    ++time_.frameCount;
    audio_.SetTick(++ticksRun_);

    if (tickHook_) tickHook_();
    input_.BeginFrame();
    if (inputHook_) inputHook_();
    if (Scene* s = scene_.get()) {
        s->FixedSteps(time_.deltaTime);
        s->RunFrame();
        s->RunTimers();
        s->RunAnimation(time_.deltaTime);
        s->RunLateFrame();
        s->FlushDestroyed();
        if (draw_) s->CaptureTick();
    }
    inTick_ = false;
    ApplyPendingScenes();
    if (afterTickHook_) afterTickHook_();
}

bool Engine::OpenURL(const std::string& url) {
    const bool web = url.starts_with("https://") || url.starts_with("http://");
    // A printable address only: nothing a shell or a browser could read as more than one.
    const bool plain = std::all_of(url.begin(), url.end(), [](char c) { return c > ' ' && c < 127; });
    if (!web || !plain) {
        Log::Warning("not opening \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    if (openURL_)
        openURL_(url);
    else
        Log::Info("open " + url + " (no browser here)");
    return true;
}

void Engine::Step(float realDelta) { RunTick(std::max(realDelta, 0.0f)); }

void Engine::Frame(float realDelta) {
    ++time_.displayFrames;
    const double tick = Time::kTickSeconds;
    double delta = std::clamp(static_cast<double>(realDelta), 0.0, static_cast<double>(time_.maximumDeltaTime));
    // A vsynced display's frames jitter around a whole number of ticks
    // (16.5 ms, then 16.9 ms): taken as measured they would run 0 ticks, then
    // 2, and the picture would stutter. A frame within a millisecond of a whole
    // number of ticks counts as exactly that many; what that leaves out is
    // kept and paid back once it adds up to half a tick, so the game still
    // keeps to real time on a display a little off 60 Hz.
    constexpr double kVsyncSlack = 0.001;
    if (const double whole = std::round(delta / tick); whole >= 1.0 && std::abs(delta - whole * tick) < kVsyncSlack) {
        snapDebt_ += delta - whole * tick;
        delta = whole * tick;
        if (std::abs(snapDebt_) >= tick / 2) {
            delta += snapDebt_;
            snapDebt_ = 0.0;
        }
    }
    tickAccumulator_ += delta;
    // A display frame a hair shorter than a tick (1/60 written as 0.0166666)
    // still owes its tick: rounding must not decide the game.
    int owed = static_cast<int>(std::floor(tickAccumulator_ / tick + 1e-4));
    if (owed > time_.maxTicksPerFrame) {
        owed = time_.maxTicksPerFrame;
        tickAccumulator_ = owed * tick;  // too far behind: drop the backlog rather than spiral
    }
    stopTicks_ = false;
    for (int i = 0; i < owed && !stopTicks_ && !quitRequested_ && failure_.empty(); ++i) {
        tickAccumulator_ = std::max(tickAccumulator_ - tick, 0.0);
        try {
            RunTick(Time::kTickSeconds);
        } catch (const ContentError& e) {
            // The scene is left mid-tick and cannot go on; it is only torn down.
            inTick_ = false;
            failure_ = e.what();
            quitRequested_ = true;
        }
    }
    if (!failure_.empty()) return;
    if (stopTicks_) tickAccumulator_ = 0.0;
    time_.interpolation = static_cast<float>(std::clamp(tickAccumulator_ / tick, 0.0, 1.0));
    if (draw_ && scene_) draw_(*scene_);
}

}  // namespace pulp
