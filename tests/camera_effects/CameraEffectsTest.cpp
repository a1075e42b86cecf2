// The camera's follow step, shake and slow motion, and the stage lighting.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <filesystem>
#include <memory>

#include "app/SaveData.h"
#include "camera_effects/CamFollow.h"
#include "camera_effects/CamShake.h"
#include "camera_effects/ColorEffectScript.h"
#include "camera_effects/Flicker.h"
#include "camera_effects/LightSettingsManager.h"
#include "camera_effects/MathUtilities.h"
#include "level/Config.h"
#include "level/DataFunctions.h"
#include "platform/core/Engine.h"
#include "platform/io/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/ui/UI.h"

namespace pulp::test {
namespace {

// Gives each test an empty save folder and an engine with a fresh scene. Nothing advances by
// itself: a test moves time on through Frames.
class CameraTest : public ::testing::Test {
protected:
    // The process id and test name keep tests that run side by side out of each other's folder.
    // The folder is emptied before SaveData opens it, so settings start at their defaults.
    CameraTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("pulp-camera-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          engine(PULP_TEST_DATA "/assets") {
        std::filesystem::remove_all(folder_);
        saves_ = std::make_unique<SaveData>(folder_);
        engine.NewScene("camera");
    }
    // The order matters: the test's scene is replaced while the save store still exists, then the
    // store is closed, and the folder is deleted last, when nothing holds it open.
    ~CameraTest() override {
        engine.NewScene("done");
        saves_.reset();
        std::filesystem::remove_all(folder_);
    }
    Scene& scene() { return *engine.scene(); }
    // dt is real time. At a time scale of 0.2, one default frame moves the game on by only 1/300
    // s.
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    std::filesystem::path folder_;
    std::unique_ptr<SaveData> saves_;
    Engine engine;
};

TEST_F(CameraTest, FollowSmoothsPerAxisAndLimitsOnlyTheStageAxis) {
    auto* follow = scene().CreateObject("Rig")->AddComponent<CamFollow>();
    Object* target = scene().CreateObject("Target");
    follow->_target = target;
    follow->_minLeft = 0.0f;
    follow->_maxRight = 20.0f;
    target->SetPosition({1, 0, -5});  // beyond the left limit
    follow->SetPosition(target->position());
    // The camera sits at the target plus (13, 3, 0): 1 + 13 = 14 and 0 + 3 = 3, with z still at
    // -5. The next frame is what pulls z up to _minLeft.
    EXPECT_EQ(follow->object().position(), Vec3(14, 3, -5));  // placement ignores the limits
    Frames(1);
    EXPECT_FLOAT_EQ(follow->object().position().z, 0.0f);
    // A snap on an axis whose rate times the frame time reaches 1; none when it is negative.
    follow->_damp = {100.0f, -1.0f, 3.0f};
    target->SetPosition({4, 2, 10});
    Frames(1);
    // One frame at 1/60 s: x has 100 / 60, above 1, and lands on 4 + 13 = 17. The negative rate
    // leaves y at 3 although the target's height now calls for 5. z covers 3 / 60 of the way from
    // 0 to 10, which is 0.5.
    const Vec3 p = follow->object().position();
    EXPECT_FLOAT_EQ(p.x, 4 + 13);
    EXPECT_FLOAT_EQ(p.y, 3);
    EXPECT_NEAR(p.z, 10 * 3.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(follow->object().localEulerAngles().y, 270.0f, 1e-3f);  // (6.3, -90, 0)
}

TEST_F(CameraTest, AShakeLastsTimeSquaredAndEndsAtRest) {
    auto* shake = scene().CreateObject("Camera")->AddComponent<CamShake>();
    shake->camShakeX.keys = {{0, 0}, {0.25f, 1}, {0.5f, 0}};
    // 0.25 s of game time at the default 0.5: at a time scale of 0.2, 1.25 s (75 frames) of real time.
    engine.SetTimeScale(0.2f);
    shake->StartRoutine(shake->DoShake(1.0f));
    // In game time 5 frames are about 0.017 s, 70 frames 0.233 s and 80 frames 0.267 s, so the
    // checks fall just after the start, just before the 0.25 s end and just after it.
    Frames(5);
    EXPECT_NE(shake->object().localPosition(), Vec3(0));
    Frames(65);
    EXPECT_NE(shake->object().localPosition(), Vec3(0));
    Frames(10);
    EXPECT_EQ(shake->object().localPosition(), Vec3(0));
}

// The vibration setting decides whether a shake is felt: on by default (a
// fresh install), off once the player switches it off.
TEST_F(CameraTest, AShakeVibratesOnlyWhileVibrationIsOn) {
    auto* shake = scene().CreateObject("Camera")->AddComponent<CamShake>();
    std::vector<std::pair<float, float>> felt;
    engine.SetVibrateHook([&](float strength, float seconds) { felt.emplace_back(strength, seconds); });
    shake->StartRoutine(shake->DoShake(0.1f));
    // No frame has run yet, so the vibration must come from the part of DoShake that StartRoutine
    // runs at once.
    ASSERT_EQ(felt.size(), 1u);
    EXPECT_GT(felt[0].first, 0.0f);
    EXPECT_LE(felt[0].first, 1.0f);
    EXPECT_GT(felt[0].second, 0.0f);
    // The setting is changed under a live component, so it has to be looked up for each shake and
    // not remembered from the first.
    DataFunctions::SaveData(Config::PP_Haptic, 0);
    shake->StartRoutine(shake->DoShake(0.3f));
    EXPECT_EQ(felt.size(), 1u);
    DataFunctions::SaveData(Config::PP_Haptic, 1);
    shake->StartRoutine(shake->DoShake(0.3f));
    ASSERT_EQ(felt.size(), 2u);
    EXPECT_GT(felt[1].first, felt[0].first) << "a heavier blow is felt harder";
}

TEST_F(CameraTest, ANewSlowMotionReplacesTheRunningOne) {
    auto* slow = scene().CreateObject("Rig")->AddComponent<CamSlowMotionDelay>();
    slow->StartSlowMotionDelay(1.5f);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.2f);
    Frames(6);  // 0.1 s of real time
    // The new request ends 0.1 s from now, at about frame 12. Frame 11 must still be slow and
    // frame 13 back at full speed; had the first request lived on, its 1.5 s would keep the game
    // slow there.
    slow->StartSlowMotionDelay(0.1f);
    Frames(5);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.2f);
    Frames(2);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);  // about 0.1 s after the second request
}

// The accessibility options turn off what is seen and felt, not the rules: a
// shake switched off leaves the camera still yet draws the same numbers, a
// slow motion switched off does not slow the game, flashes switched off keep
// the vignette hidden.
TEST_F(CameraTest, EachAccessibilityOptionTurnsItsEffectOffAndOnlyThat) {
    auto* shake = scene().CreateObject("Camera")->AddComponent<CamShake>();
    shake->camShakeX.keys = {{0, 0}, {0.25f, 1}, {0.5f, 0}};
    shake->randomize = true;
    // Returns the largest offset seen and the next random number. The 30 frames last 0.5 s, twice
    // the shake's 0.25 s, so the camera is at rest before the next run. The extra draw shows how
    // far the generator has moved: from the same seed, a shake that drew more or fewer numbers
    // would give a different one.
    auto shaken = [&] {
        float most = 0.0f;
        shake->StartRoutine(shake->DoShake(1.0f));
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            most = std::max(most, glm::length(shake->object().localPosition()));
        }
        return std::make_pair(most, engine.random().Range(0, 1000000));
    };
    engine.random().Seed(4);
    const auto [on, drawnOn] = shaken();
    EXPECT_GT(on, 0.0f);
    DataFunctions::SavePlainData(Config::PP_ScreenShake, 0);
    // Both runs must start from the same seed, or the two drawn numbers could not be compared.
    engine.random().Seed(4);
    const auto [off, drawnOff] = shaken();
    EXPECT_EQ(off, 0.0f) << "no camera offset";
    EXPECT_EQ(drawnOff, drawnOn) << "the same numbers drawn: the game's rolls stay in step";

    auto* slow = scene().CreateObject("Rig")->AddComponent<CamSlowMotionDelay>();
    // The same component is asked twice, first with the option off and then on, so the option has
    // to be read at each request.
    DataFunctions::SavePlainData(Config::PP_SlowMotion, 0);
    slow->StartSlowMotionDelay(1.5f);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
    DataFunctions::SavePlainData(Config::PP_SlowMotion, 1);
    slow->StartSlowMotionDelay(1.5f);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.2f);

    Object* vignette = scene().CreateObject("Vignette");
    // The vignette starts transparent and inactive before the script wakes, so whatever shows
    // later was put there by the effect.
    vignette->AddComponent<UIPanelGroup>()->alpha = 0.0f;
    vignette->SetActive(false);
    auto* colours = scene().CreateObject("Effects")->AddComponent<ColorEffectScript>();
    colours->_effectVignette = vignette;
    colours->AwakeProc();
    for (const bool flashes : {true, false}) {
        SCOPED_TRACE(flashes ? "flashes on" : "flashes off");
        DataFunctions::SavePlainData(Config::PP_Flashes, flashes ? 1 : 0);
        colours->SpecialBossEffect();
        Frames(40);
        EXPECT_EQ(vignette->activeSelf(), flashes);
        EXPECT_EQ(vignette->GetComponent<UIPanelGroup>()->alpha, flashes ? 1.0f : 0.0f);
        // DisableEffect keeps the vignette on while the boss scene flag is set, so the flag is
        // cleared first. The 40 frames then outlast the half-second fade, and the flashes-off pass
        // starts with the vignette hidden.
        colours->_specialBossScene = false;
        colours->DisableEffect();
        Frames(40);
    }

    // Flashes off: what goes away stays shown until it goes, never blinking.
    Object* owner = scene().CreateObject("Pieces");
    Object* piece = scene().CreateObject("Piece", owner);
    auto* flicker = owner->AddComponent<Flicker>();
    flicker->GFX = {piece};
    DataFunctions::SavePlainData(Config::PP_Flashes, 0);
    flicker->StartRoutine(flicker->FlickerCoroutine(0.1f));
    int frames = 0;
    // The limit of 300 frames ends the loop if the owner never goes. The piece is checked before
    // each tick, so its state is seen from the start of the routine up to the last frame before
    // the owner goes off.
    for (; owner->activeSelf() && frames < 300; ++frames) {
        EXPECT_TRUE(piece->activeSelf()) << "frame " << frames;
        Frames(1);
    }
    EXPECT_FALSE(owner->activeSelf());
    // The 0.1 s wait and the 1.5 s blinking phase come to about 96 frames, so more than 60 shows
    // that the blinking phase was not skipped.
    EXPECT_GT(frames, 60) << "it still waits and lasts its time before it goes";
}

TEST(MathUtilitiesTest, EasingsAndClamping) {
    EXPECT_FLOAT_EQ(MathUtilities::Coserp(0, 1, 1), 1.0f);
    EXPECT_FLOAT_EQ(MathUtilities::Sinerp(0, 1, 1), 1.0f);
    EXPECT_FLOAT_EQ(MathUtilities::CoSinLerp(0, 1, 0.5f), 0.5f);
    // The curve is 3x² - 2x³ with the result clamped, not the input: at 2 it gives 12 - 16 = -4,
    // which clamps to 0. Past the end it therefore falls back to the start value, unlike the other
    // two easings.
    EXPECT_FLOAT_EQ(MathUtilities::CoSinLerp(0, 1, 2), 0.0f);
}

class LightingTest : public CameraTest {
protected:
    // Record i gets a fog end of 50 + i, so the distance found in the scene tells which record was
    // applied. Sky and sun are left unset.
    LightSettingsManager* Manager(int records) {
        auto* m = scene().CreateObject("Lighting")->AddComponent<LightSettingsManager>();
        for (int i = 0; i < records; ++i) {
            LightSettings r;
            r.enableFog = true;
            r.fogEndDistance = 50.0f + static_cast<float>(i);
            m->levelLightSettings.push_back(r);
        }
        return m;
    }
};

TEST_F(LightingTest, AppliesTheRecordOfTheStoredStage) {
    // With no stage stored, the first record is used. A stage equal to the record count is already
    // past the end, and there, as with an empty list, the fog end stays at the scene's own 80.
    const struct {
        int stored;  // -1: never chosen
        int records;
        float fogEnd;  // what the settings hold afterwards
        const char* warning;
    } cases[] = {{-1, 3, 50.0f, "Skybox material is null"},
                 {2, 3, 52.0f, "Skybox material is null"},
                 {3, 3, 80.0f, "No light settings configured for the current level!"},
                 {0, 0, 80.0f, "No light settings assigned!"}};
    for (const auto& c : cases) {
        // A new scene puts the render settings back, so 80 cannot be left over from an earlier
        // case. Stored values do outlive the scene, which is why the never-chosen case has to come
        // first.
        engine.NewScene("lighting");
        if (c.stored >= 0) DataFunctions::SavePlainData(Config::PP_CurrentSelectedStage, c.stored);
        LightSettingsManager* m = Manager(c.records);
        // A capture for each case keeps a warning logged by an earlier one from satisfying this
        // check.
        LogCapture log;
        m->ApplyLightSettings();
        EXPECT_FLOAT_EQ(RenderSettings::Of(scene()).fogEndDistance, c.fogEnd) << c.stored;
        EXPECT_TRUE(log.Contains(c.warning)) << log.Text();
    }
}

TEST_F(LightingTest, ARecordWithoutASkyStillAppliesSunAmbientAndFog) {
    LightSettingsManager* m = Manager(1);
    m->levelLightSettings[0].ambientIntensity = 0.5f;
    LogCapture log;
    // The missing sky and the missing sun are each only logged; neither may end the call before
    // ambient light and fog are set.
    m->ApplyLightSettings();
    const RenderSettings& look = RenderSettings::Of(scene());
    EXPECT_FALSE(look.sky);
    EXPECT_TRUE(look.fog);
    EXPECT_FLOAT_EQ(look.ambientIntensity, 0.5f);
    EXPECT_TRUE(log.Contains("Fog settings applied. Fog enabled: True"));
    EXPECT_TRUE(log.Contains("Sun source is null for the current level!"));
}

}  // namespace
}  // namespace pulp::test
