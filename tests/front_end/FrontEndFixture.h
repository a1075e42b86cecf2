#pragma once
// Front-end screens written as scene text, built on the real engine with real
// saved data in a temporary folder, and driven tick by tick as the game
// drives them. Building from text checks the field names the scene files use.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/SaveData.h"
#include "level/DataFunctions.h"
#include "level/GlobalVariables.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Object.h"
#include "platform/ui/UI.h"
#include "platform/ui/UILayout.h"

namespace frontend_test {

namespace fs = std::filesystem;
inline constexpr float kTick = 1.0f / 60.0f;

class FrontEndTest : public ::testing::Test {
protected:
    explicit FrontEndTest(const fs::path& assets = PULP_TEST_DATA "/assets") : engine(assets) {
        static std::atomic<int> counter{0};
        folder_ = fs::temp_directory_path() /
                  ("pulp-front-end-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(folder_);
        Restart();
        engine.NewScene("FrontEnd");
        engine.SetSceneLoadedHook([this](pulp::Scene& s) { loaded.push_back(s.name()); });
    }
    ~FrontEndTest() override {
        engine.NewScene("gone");
        saves_.reset();
        GlobalVariables::_player.clear();
        GlobalVariables::_level = 0;
        fs::remove_all(folder_);
    }

    // The app starting again on the same device: the stores are read from disk.
    void Restart() {
        saves_.reset();
        saves_ = std::make_unique<pulp::SaveData>(folder_);
    }
    pulp::Scene& scene() { return *engine.scene(); }
    // Adds objects written as the "objects" list of a scene file.
    void Build(const std::string& objects) { scene().LoadObjects(pulp::Json::parse(objects), "scenes/FrontEnd"); }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kTick);
    }
    void Seconds(float s) { Ticks(static_cast<int>(std::ceil(s / kTick))); }
    // What a button bound to the action does when tapped (between ticks).
    bool Press(const std::string& action, const std::string& argument = {}) {
        pulp::Engine::SceneChangesWait wait(engine);
        return pulp::UIActions::Of(scene()).Invoke(action, argument);
    }
    template <class T>
    T* Find() {
        return scene().FindComponent<T>(true);
    }
    pulp::Object* At(const std::string& path) {
        pulp::Object* o = scene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    bool Shown(const std::string& path) { return At(path)->activeSelf(); }
    std::string Text(const std::string& path) { return At(path)->GetComponent<pulp::UIText>()->text; }
    int Stored(std::string_view key) { return DataFunctions::GetIntData(key); }
    // The sound names asked for since the last call.
    std::vector<std::string> NewSounds() {
        std::vector<std::string> out;
        const auto& history = engine.audio().history();
        for (std::size_t i = heard_; i < history.size(); ++i) out.push_back(history[i].name);
        heard_ = history.size();
        return out;
    }

    fs::path folder_;
    std::unique_ptr<pulp::SaveData> saves_;
    pulp::Engine engine;
    std::vector<std::string> loaded;  // scenes built, in order

private:
    std::size_t heard_ = 0;
};

}  // namespace frontend_test
