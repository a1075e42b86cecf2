#pragma once
// Shared set-up of the animation tests: an asset folder of its own that sees
// the game's assets/animation (figure, clips, fighter controller) and takes
// small fixture files written by the test under "t/".
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/animation/AnimationEventTarget.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace pulp::test {

class TempAssets {
public:
    TempAssets() {
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("pulp-anim-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "t");
        std::filesystem::create_directory_symlink(std::filesystem::path(PULP_ASSETS_DIR) / "animation",
                                                  root_ / "animation");
    }
    ~TempAssets() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // Writes assets/<path>.json.
    void Write(const std::string& path, const std::string& json) const {
        const auto file = root_ / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }

private:
    std::filesystem::path root_;
};

// Records every clip event that reaches the model, as "Function" or "Function(arg)".
class EventRecorder : public Component, public AnimationEventTarget {
    PULP_COMPONENT(EventRecorder)
public:
    bool OnAnimationEvent(std::string_view function, const AnimationEventArgs& args) override {
        std::string entry(function);
        if (!args.stringParameter.empty()) entry += "(" + std::string(args.stringParameter) + ")";
        else if (args.floatParameter != 0.0f) entry += "(" + std::to_string(args.floatParameter) + ")";
        events.push_back(entry);
        return true;
    }
    std::vector<std::string> events;
};

class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() : engine(assets.root()) {
        engine.NewScene("animation");
    }

    Scene& scene() { return *engine.scene(); }
    // Tests step with long ticks on purpose (events across loops and big steps).
    void Step(float dt) { engine.Step(dt); }
    void Steps(int n, float dt) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }

    // The demo figure, with another controller when one is named.
    Animator* MakeFigure(const std::string& controller = "", const Vec3& at = Vec3(0.0f)) {
        Object* model = scene().Instantiate("animation/Figure", at, kIdentityRotation);
        auto* animator = model->GetComponent<Animator>();
        if (!controller.empty()) animator->SetController(engine.resources().Load<AnimatorController>(controller));
        recorder = model->AddComponent<EventRecorder>();
        return animator;
    }
    static Object& Bone(Animator* a, std::string_view name) { return *a->object().FindInDescendants(name); }
    static std::string StateOf(Animator* a, int layer = 0) { return a->GetCurrentStateInfo(layer).name; }

    TempAssets assets;
    Engine engine;
    EventRecorder* recorder = nullptr;
};

}  // namespace pulp::test
