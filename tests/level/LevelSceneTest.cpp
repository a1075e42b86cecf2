// The level scene as the game ships it: where its levels put their fighters,
// how the first stage's snow falls and what the boss arena's vignette covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/LevelSession.h"
#include "app/SaveData.h"
#include "control/EnemyControl.h"
#include "control/PlayerControl.h"
#include "camera_effects/CamFollow.h"
#include "fighters/CharacterControl.h"
#include "level/GamePlayManager.h"
#include "level/LevelDesign.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/ParticleBurst.h"
#include "platform/ui/UILayout.h"

namespace pulp::test {
namespace {

class LevelSceneTest : public ::testing::Test {
protected:
    LevelSceneTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("pulp-level-scene-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          engine(PULP_ASSETS_DIR, 3) {
        std::filesystem::remove_all(folder_);
        saves_ = std::make_unique<SaveData>(folder_);
    }
    ~LevelSceneTest() override {
        engine.NewScene("done");
        saves_.reset();
        std::filesystem::remove_all(folder_);
    }
    GamePlayManager& Start(int level) {
        LevelRequest request;
        request.level = level;
        StartLevel(engine, request);
        auto* m = engine.scene()->FindComponent<GamePlayManager>(true);
        EXPECT_NE(m, nullptr);
        return *m;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60.0f);
    }

    std::filesystem::path folder_;
    std::unique_ptr<SaveData> saves_;
    Engine engine;
};

// Fighters pass through each other and are seen side-on, so two standing
// closer than this along the stage are drawn inside one another.
constexpr float kApart = 1.5f;

TEST_F(LevelSceneTest, EveryLevelStandsItsWaitingEnemiesApartInsideTheStage) {
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        GamePlayManager& m = Start(level);
        const CharacterControl& player = *m._playerControl->_characterControl;
        const auto& waves = m._levelDesignScript->_waves;
        for (std::size_t w = 0; w < waves.size(); ++w) {
            std::vector<const Object*> standing;
            if (w == 0) standing.push_back(&player.object());
            for (const EnemyControl* e : waves[w]._stillEnemies) standing.push_back(&e->object());
            for (std::size_t i = 0; i < standing.size(); ++i) {
                const Vec3 p = standing[i]->position();
                EXPECT_GE(p.x, m._up) << standing[i]->name();
                EXPECT_LE(p.x, m._down) << standing[i]->name();
                for (std::size_t j = i + 1; j < standing.size(); ++j)
                    EXPECT_GE(std::abs(p.z - standing[j]->position().z), kApart)
                        << standing[i]->name() << " and " << standing[j]->name();
            }
            // A fighter held inside a fixed arena would be snapped to its edge once the bounds hold.
            if (m._levelDesignScript->_specialBossScene)
                for (const EnemyControl* e : waves[w]._stillEnemies)
                    if (e->_characterControl->_stayInStage) {
                        EXPECT_GE(e->object().position().z, m._left + 1.0f) << e->object().name();
                        EXPECT_LE(e->object().position().z, m._right - 1.0f) << e->object().name();
                    }
        }
        engine.NewScene("between");
    }
}

struct Spread {
    Vec3 min{1e9f}, max{-1e9f}, mean{0.0f};
};

Spread SpreadOf(const std::vector<ParticleBurst::Particle>& particles) {
    Spread s;
    for (const auto& p : particles) {
        s.min = glm::min(s.min, p.position);
        s.max = glm::max(s.max, p.position);
        s.mean += p.position / static_cast<float>(particles.size());
    }
    return s;
}

TEST_F(LevelSceneTest, TheFirstStagesSnowFallsAcrossTheStreetAndStaysInTheWorld) {
    engine.SetDrawHook([](Scene&) {});  // snow falls where someone sees it
    GamePlayManager& m = Start(1);  // a fresh save plays the first stage
    Frames(120);
    Object* snow = engine.scene()->Find("CameraRig/Snow");
    ASSERT_NE(snow, nullptr);
    ASSERT_TRUE(snow->activeInHierarchy());
    const auto* flakes = snow->GetComponent<ParticleBurst>();
    ASSERT_GT(flakes->particles().size(), 200u);

    // Across the whole view around the player, from the ground to above the
    // fighters' heads, not a clump in front of the camera.
    const Vec3 player = m._playerControl->_characterControl->object().position();
    const Spread s = SpreadOf(flakes->particles());
    EXPECT_LT(s.min.z, player.z - 10.0f);
    EXPECT_GT(s.max.z, player.z + 10.0f);
    EXPECT_NEAR(s.mean.z, player.z, 3.0f);
    EXPECT_LT(s.min.x, m._up);
    EXPECT_GT(s.max.x, m._down);
    EXPECT_LT(s.min.y, 1.0f);
    EXPECT_GT(s.max.y, 5.0f);

    // The rig jumps along the stage: the flakes in the air stay where they
    // are, and only the new ones fall around the rig's new place.
    Object& rig = engine.scene()->FindComponent<CamFollow>(true)->object();
    engine.scene()->FindComponent<CamFollow>(true)->_target = nullptr;
    rig.SetPosition(rig.position() + Vec3(0, 0, 20));
    Frames(60);
    EXPECT_LT(SpreadOf(flakes->particles()).mean.z - s.mean.z, 6.0f);
    EXPECT_GT(SpreadOf(flakes->particles()).max.z, s.max.z + 10.0f);
}

TEST_F(LevelSceneTest, TheBossArenasVignetteTintsTheStreetUnderTheHud) {
    Start(6);
    Frames(2);
    Object* vignette = engine.scene()->Find("HUD/Vignette");
    ASSERT_NE(vignette, nullptr);
    const UIScreen screen = UIScreen::Of(Vec2(1280, 720));
    int drawn = 0, vignetteAt = -1;
    std::vector<std::string> under;
    ForEachUIElement(*engine.scene(), screen, [&](const UIElement& e) {
        if (!e.image && !e.text) return;
        if (e.object == vignette) {
            vignetteAt = drawn;
            // Over the whole 3D view, and showing.
            EXPECT_EQ(e.rect.min, Vec2(0.0f));
            EXPECT_EQ(e.rect.max, screen.size);
            EXPECT_GT(e.alpha, 0.0f);
        } else if (vignetteAt < 0) {
            under.push_back(e.object->name());
        }
        ++drawn;
    });
    ASSERT_GE(vignetteAt, 0) << "the vignette is not drawn";
    EXPECT_TRUE(under.empty()) << "drawn under the vignette: " << ::testing::PrintToString(under);
    EXPECT_GT(drawn, vignetteAt + 5) << "the HUD is drawn over it";
}

}  // namespace
}  // namespace pulp::test
