#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/io/Log.h"

namespace pulp {

Engine::Engine(std::filesystem::path assetRoot, std::uint64_t seed) : random_(seed), resources_(std::move(assetRoot)) {}

Engine::~Engine() {
    // Scene objects reach engine services while they are torn down.
    scene_.reset();
    for (auto& load : asyncLoads_)
        if (load.parsed.valid()) load.parsed.wait();
}

Scene& Engine::NewScene(std::string name) {
    scene_.reset();
    scene_ = std::make_unique<Scene>(*this, std::move(name));
    return *scene_;
}

namespace {
std::string SceneResource(const std::string& name) { return "scenes/" + name; }
}  // namespace

void Engine::BuildScene(const std::string& name, const Json& json) {
    const std::string file = SceneResource(name);
    if (!json.is_object()) throw ContentError(file, "", "a scene must be an object");
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "objects" && it.key() != "settings" && it.key() != "comment")
            throw ContentError(file, "/" + it.key(), "unknown key \"" + it.key() + "\"");
    // Build beside the old scene first, so a bad file leaves the old one running.
    auto previous = std::move(scene_);
    scene_ = std::make_unique<Scene>(*this, name);
    try {
        if (json.contains("settings")) scene_->SetSettings(json["settings"]);
        scene_->LoadObjects(json.contains("objects") ? json["objects"] : Json::array(), file);
    } catch (...) {
        scene_ = std::move(previous);
        throw;
    }
    // The old scene's objects go now; its services go with it.
    auto fresh = std::move(scene_);
    previous.reset();
    scene_ = std::move(fresh);
    if (sceneLoaded_) sceneLoaded_(*scene_);
}

void Engine::LoadScene(std::string name) {
    if (inFrame_) {
        pendingLoad_ = std::move(name);
        return;
    }
    BuildScene(name, resources_.LoadJson(SceneResource(name)));
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(std::string name) {
    auto status = std::make_shared<SceneLoad>();
    status->name = name;
    const std::filesystem::path file = resources_.FileOf(SceneResource(name));
    std::string label = SceneResource(name);
    asyncLoads_.push_back({status, std::async(std::launch::async, [file, label] { return Resources::ParseFile(file, label); })});
    return status;
}

void Engine::ApplyPendingLoads() {
    for (auto& load : asyncLoads_) {
        if (!load.parsed.valid() || load.parsed.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
        try {
            Json json = load.parsed.get();
            BuildScene(load.status->name, json);
        } catch (const ContentError& e) {
            load.status->failed = true;
            load.status->error = e.what();
            Log::Error(std::string("scene load failed: ") + e.what());
        }
        load.status->isDone = true;
    }
    std::erase_if(asyncLoads_, [](const AsyncLoad& l) { return l.status->isDone; });
    if (!pendingLoad_.empty()) {
        const std::string name = std::exchange(pendingLoad_, {});
        try {
            BuildScene(name, resources_.LoadJson(SceneResource(name)));
        } catch (const ContentError& e) {
            Log::Error(std::string("scene load failed: ") + e.what());
        }
    }
}

void Engine::Frame(float realDelta) {
    inFrame_ = true;
    time_.unscaledDeltaTime = std::clamp(realDelta, 0.0f, time_.maximumDeltaTime);
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.unscaledTime += time_.unscaledDeltaTime;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    input_.BeginFrame();
    if (Scene* s = scene_.get()) {
        s->FixedSteps(time_.deltaTime);
        s->RunFrame();
        s->RunTimers();
        s->RunAnimation(time_.deltaTime);
        s->RunLateFrame();
        s->FlushDestroyed();
    }
    inFrame_ = false;
    ApplyPendingLoads();
    if (draw_ && scene_) draw_(*scene_);
}

}  // namespace pulp
