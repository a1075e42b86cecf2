// The level scene as the game ships it: where its levels put their fighters,
// how the first stage's snow falls, what the boss arena's vignette covers,
// which district dresses the street and what the last level offers at its end.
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
#include "camera_effects/LightSettingsManager.h"
#include "front_end/StageSelectionManager.h"
#include "fighters/CharacterControl.h"
#include "level/GamePlayManager.h"
#include "level/Config.h"
#include "level/DataFunctions.h"
#include "level/LevelDesign.h"
#include "level/StreetDressing.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/io/Log.h"
#include "platform/render/MeshRenderer.h"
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
    for (int level = 1; level <= Config::CityTotalLevel; ++level) {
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

TEST_F(LevelSceneTest, OneDistrictDressesTheStreetTheLastOneLastingPastTheTable) {
    StreetDressing dressing;
    for (int from : {1, 7, 13}) dressing._districts.push_back({"From" + std::to_string(from), from});
    const struct {
        int level;
        int district;
    } cases[] = {{0, 0}, {1, 0}, {6, 0}, {7, 1}, {12, 1}, {13, 2}, {24, 2}, {99, 2}};
    for (const auto& c : cases) EXPECT_EQ(dressing.DistrictFor(c.level), c.district) << "level " << c.level;
    dressing._districts.clear();
    EXPECT_EQ(dressing.DistrictFor(5), -1);
}

TEST_F(LevelSceneTest, OnlyTheLevelsDistrictIsBuiltAndNoneOfItCanBeMet) {
    const struct {
        int level;
        const char* district;
    } cases[] = {{1, "Harbour"}, {6, "Harbour"}, {7, "Market"}, {12, "Market"},
                 {13, "Downtown"}, {18, "Downtown"}, {19, "Works"}, {24, "Works"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Start(c.level);
        Frames(2);
        auto* dressing = engine.scene()->FindComponent<StreetDressing>(true);
        ASSERT_NE(dressing, nullptr);
        ASSERT_EQ(dressing->_districts.size(), 4u);
        const Object* shown = dressing->Shown();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->name(), c.district);
        EXPECT_TRUE(shown->activeInHierarchy());
        EXPECT_EQ(dressing->object().children().size(), 1u) << "one district built, not four";

        // Scenery only: nothing in it is a collider or a body a fighter could run into.
        std::vector<const Object*> open{shown};
        int seen = 0;
        while (!open.empty()) {
            const Object* o = open.back();
            open.pop_back();
            ++seen;
            for (const auto& comp : o->components()) {
                const std::string_view type = comp->TypeName();
                EXPECT_TRUE(type == "MeshRenderer" || type == "Light") << o->Path() << ": " << type;
            }
            for (const Object* k : o->children()) open.push_back(k);
        }
        EXPECT_GT(seen, 100);
        engine.NewScene("between");
    }

    // Asked for another level's district, it builds that one and drops the old.
    Start(1);
    auto* dressing = engine.scene()->FindComponent<StreetDressing>(true);
    const ObjectHandle harbour = engine.scene()->HandleOf(dressing->Shown());
    dressing->Apply(13);
    ASSERT_NE(dressing->Shown(), nullptr);
    EXPECT_EQ(dressing->Shown()->name(), "Downtown");
    EXPECT_EQ(dressing->ShownIndex(), 2);
    Frames(1);
    EXPECT_EQ(engine.scene()->Resolve(harbour), nullptr);
    EXPECT_EQ(dressing->object().children().size(), 1u);
    dressing->Apply(14);  // the same district: nothing rebuilt
    EXPECT_EQ(dressing->Shown()->name(), "Downtown");
}

// Stage i plays level i + 1 in light record i: the panel reaches every level,
// and every stage it offers has its own light.
TEST_F(LevelSceneTest, EveryLevelHasAStageAndEveryStageItsLight) {
    engine.LoadScene("Menu");
    Frames(2);
    const auto* panel = engine.scene()->FindComponent<StageSelectionManager>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(static_cast<int>(panel->Stages.size()), Config::CityTotalLevel);
    for (int stage : {0, Config::CityTotalLevel / 2, Config::CityTotalLevel - 1}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        DataFunctions::SavePlainData(Config::PP_CurrentSelectedStage, stage);
        LogCapture log;
        Start(stage + 1);
        Frames(2);
        const auto* lights = engine.scene()->FindComponent<LightSettingsManager>(true);
        ASSERT_NE(lights, nullptr);
        EXPECT_EQ(static_cast<int>(lights->levelLightSettings.size()), Config::CityTotalLevel);
        EXPECT_FALSE(log.Contains("No light settings")) << log.Text();
        EXPECT_FALSE(log.Contains("is null")) << log.Text();
        engine.NewScene("between");
    }
}

TEST_F(LevelSceneTest, TheLastLevelCompletedOffersNoNextLevel) {
    for (int level : {Config::CityTotalLevel - 1, Config::CityTotalLevel}) {
        SCOPED_TRACE("level " + std::to_string(level));
        GamePlayManager& m = Start(level);
        ASSERT_EQ(m._currentLevel, level);
        Frames(30);
        m.LevelCompLeted();
        Frames(1);
        const bool last = level == Config::CityTotalLevel;
        EXPECT_EQ(engine.scene()->Find("LevelCompleted/Card/NextLevel")->activeSelf(), !last);
        EXPECT_EQ(engine.scene()->Find("LevelCompleted/Card/CommingSoon")->activeSelf(), last);
        engine.NewScene("between");
    }
}

// The high-contrast option outlines the player's figure, every part of it,
// and nothing else in the street; off (as a fresh install has it), nothing.
TEST_F(LevelSceneTest, TheOutlineOptionRingsThePlayersFigureAndNothingElse) {
    auto outlined = [&] {
        std::vector<std::string> player, others;
        int playerParts = 0;
        for (MeshRenderer* r : engine.scene()->FindComponents<MeshRenderer>(true)) {
            bool mine = false;
            for (const Object* o = &r->object(); o; o = o->parent()) mine = mine || o->name() == "Player";
            playerParts += mine;
            if (r->outline.a > 0.0f) (mine ? player : others).push_back(r->object().name());
        }
        return std::make_tuple(player.size(), playerParts, others);
    };
    Start(2);
    Frames(2);
    auto [noneOutlined, parts, noOthers] = outlined();
    EXPECT_EQ(noneOutlined, 0u);
    EXPECT_GT(parts, 10) << "the player's figure is drawn in parts";
    EXPECT_TRUE(noOthers.empty());

    DataFunctions::SavePlainData(Config::PP_Outline, 1);
    Start(2);
    Frames(2);
    auto [mine, allParts, others] = outlined();
    EXPECT_EQ(static_cast<int>(mine), allParts);
    EXPECT_TRUE(others.empty()) << ::testing::PrintToString(others);
}

}  // namespace
}  // namespace pulp::test
