#pragma once
// A real engine on the game's own content: the test stage with its default
// player, and helpers to place enemies and run frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/LevelSession.h"
#include "app/SaveData.h"
#include "control/EnemyControl.h"
#include "control/PlayerControl.h"
#include "fighters/CharacterControl.h"
#include "level/GamePlayManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace pulp::test {

inline constexpr float kFrame = 1.0f / 60.0f;

// Fighter rules run on the small test fighters (no animation); the game's own
// fighters and clips are exercised by the combat tests.
class FighterTest : public ::testing::Test {
protected:
    static std::string AssetRoot() { return PULP_TEST_DATA "/assets"; }
    FighterTest()
        : saveDir_(std::filesystem::temp_directory_path() /
                   ("pulp-fighter-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++))),
          engine(AssetRoot(), 7) {
        std::filesystem::remove_all(saveDir_);
        saves_ = std::make_unique<SaveData>(saveDir_);
    }
    ~FighterTest() override {
        engine.NewScene("gone");  // fighters go before the saves they read
        saves_.reset();
        std::filesystem::remove_all(saveDir_);
    }

    void Stage(int level = 1, int difficulty = 0, const std::string& scene = "TestStage") {
        LevelRequest request;
        request.scene = scene;
        request.level = level;
        request.difficulty = difficulty;
        StartLevel(engine, request);
        manager = engine.scene()->FindComponent<GamePlayManager>(true);
        ASSERT_NE(manager, nullptr);
        player = manager->_playerControl->_characterControl;
        playerControl = manager->_playerControl;
    }
    CharacterControl* SpawnEnemy(const std::string& templatePath, const Vec3& at, const std::string& name = "E1") {
        Object* o = engine.scene()->Instantiate(templatePath, at, kIdentityRotation);
        o->SetName(name);
        auto* enemy = o->GetComponent<EnemyControl>();
        manager->SetUpSpawnedEnemy(enemy);
        return enemy->_characterControl;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    // The object with that id, or nullptr once it has left the scene.
    Object* ById(std::uint64_t id) const {
        for (Object* o : engine.scene()->AllObjects())
            if (o->id() == id) return o;
        return nullptr;
    }
    // Lets the fighters settle on the ground and the player take input.
    void Settle() {
        playerControl->_waitForInput = false;
        playerControl->_inactive = false;
        Frames(30);
    }

    std::filesystem::path saveDir_;
    inline static int counter_ = 0;
    std::unique_ptr<SaveData> saves_;

public:
    Engine engine;
    GamePlayManager* manager = nullptr;
    CharacterControl* player = nullptr;
    PlayerControl* playerControl = nullptr;
};

}  // namespace pulp::test
