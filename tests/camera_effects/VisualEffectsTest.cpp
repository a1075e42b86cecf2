// The small effect components: when they act on game time (so slow motion
// stretches them and a pause holds them), what colours they show, and the
// vignette's colours through power-ups and the special boss scene.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "camera_effects/ButtonFlicker.h"
#include "camera_effects/ColorEffectScript.h"
#include "camera_effects/DeactivateMe.h"
#include "camera_effects/Flicker.h"
#include "camera_effects/HandPointer.h"
#include "camera_effects/ImageEffectt.h"
#include "camera_effects/MathUtilities.h"
#include "camera_effects/TextEffect.h"
#include "camera_effects/UIFader.h"
#include "level/GamePlayManager.h"
#include "platform/TestScene.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "presentation/MakeNoise.h"

namespace pulp::test {
namespace {

// How the game's clock runs while an effect plays.
struct Clock {
    const char* name;
    float slowMotion;  // 1: none
    int pausedFrames;  // ticks of pause right after the effect starts
    float realPerGame;
};
constexpr Clock kClocks[] = {
    {"game speed", 1.0f, 0, 1.0f},
    {"slow motion 0.2", 0.2f, 0, 5.0f},
    {"paused 5 s, then game speed", 1.0f, 300, 1.0f},
};

// Each clock runs on an engine of its own, so every run starts at game time 0
// (the colour cyclers read the absolute game time).
class EffectClockTest : public ::testing::Test {
protected:
    Engine& engine() { return *engine_; }
    Scene& scene() { return *engine_->scene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Frame(kFrame);
    }
    // Two ticks of game time either way: a wait ends on the tick that reaches it.
    double Slack() const { return 2.0 * kFrame * clock_.slowMotion + 1e-6; }

    void Start(const Clock& c) {
        clock_ = c;
        engine_.reset();
        engine_ = std::make_unique<Engine>(PULP_TEST_DATA "/assets");
        engine_->NewScene(c.name);
        if (c.slowMotion < 1.0f) engine_->StartSlowMotion(c.slowMotion, 1.0e6f);
        gameStart_ = realStart_ = 0.0;
    }
    // Runs the clock's pause, checking that nothing moves while it lasts, then
    // takes the start of the effect's game and real time from its end.
    void PauseThenMark(const std::function<void()>& unchanged = {}) {
        if (clock_.pausedFrames > 0) {
            const double before = engine_->time().time;
            engine_->SetTimeScale(0.0f);
            for (int i = 0; i < clock_.pausedFrames; ++i) {
                engine_->Frame(kFrame);
                if (unchanged) unchanged();
            }
            EXPECT_EQ(engine_->time().time, before);
            engine_->SetTimeScale(1.0f);
        }
        gameStart_ = engine_->time().time;
        realStart_ = engine_->time().unscaledTime;
    }
    double Game() const { return engine_->time().time - gameStart_; }
    double Real() const { return engine_->time().unscaledTime - realStart_; }

    // Ticks until `done` holds; false if it did not within `gameSeconds`.
    bool StepUntil(const std::function<bool()>& done, double gameSeconds = 30.0) {
        while (!done()) {
            if (Game() > gameSeconds) return false;
            engine_->Frame(kFrame);
        }
        return true;
    }
    void StepToGame(double seconds) {
        StepUntil([&] { return Game() >= seconds - 1e-6; });
    }
    // The moment `done` first held was `gameSeconds` into the effect, on the clock's real time too.
    void ExpectAt(double gameSeconds, const char* what) {
        EXPECT_NEAR(Game(), gameSeconds, Slack()) << what;
        EXPECT_NEAR(Real(), gameSeconds * clock_.realPerGame, Slack() * clock_.realPerGame + 1e-6) << what;
    }

    std::unique_ptr<Engine> engine_;
    Clock clock_ = kClocks[0];
    double gameStart_ = 0.0, realStart_ = 0.0;
};

TEST_F(EffectClockTest, FlickerWaitsBlinksFasterAndSwitchesItsOwnerOffOnGameTime) {
    for (const Clock& c : kClocks) {
        SCOPED_TRACE(c.name);
        Start(c);
        Object* owner = scene().CreateObject("Enemy");
        auto* flicker = owner->AddComponent<Flicker>();
        // One part starts shown and one hidden, so the first blink frame changes one of them.
        Object* shown = scene().CreateObject("Model", owner);
        Object* hidden = scene().CreateObject("Shadow", owner);
        hidden->SetActive(false);
        flicker->GFX = {shown, hidden};
        flicker->StartRoutine(flicker->FlickerCoroutine(1.5f));
        const auto untouched = [&] { return owner->activeSelf() && shown->activeSelf() && !hidden->activeSelf(); };
        PauseThenMark([&] { EXPECT_TRUE(untouched()); });

        ASSERT_TRUE(StepUntil([&] { return !untouched(); }));
        ExpectAt(1.5, "first blink");
        int blinks = 0;
        bool last = shown->activeSelf();
        ASSERT_TRUE(StepUntil([&] {
            EXPECT_EQ(shown->activeSelf(), hidden->activeSelf());  // every part blinks together
            if (shown->activeSelf() != last) ++blinks, last = shown->activeSelf();
            return !owner->activeSelf();
        }));
        ExpectAt(3.0, "owner off");
        // 15 to 35 radians a second of game time over 1.5 s: a dozen or more changes, whatever the clock.
        EXPECT_GE(blinks, 12);
        EXPECT_LE(blinks, 30);
    }
}

TEST_F(EffectClockTest, UIFaderFadeInHoldsTheCoverThenClearsAndSwitchesTheImageOff) {
    for (const Clock& c : kClocks) {
        SCOPED_TRACE(c.name);
        Start(c);
        auto* fader = scene().CreateObject("Fader")->AddComponent<UIFader>();
        Object* curtain = scene().CreateObject("Curtain", &fader->object());
        fader->img = curtain->AddComponent<UIImage>();
        fader->img->color = Vec4(0.1f, 0.2f, 0.3f, 1.0f);
        fader->Fade(UIFader::FADE::FadeIn, 1.0f, 0.3f);
        const auto covered = [&] { return curtain->activeSelf() && fader->img->color.a == 1.0f; };
        PauseThenMark([&] { EXPECT_TRUE(covered()); });

        ASSERT_TRUE(StepUntil([&] { return !covered(); }));
        ExpectAt(0.3, "clearing starts");
        ASSERT_TRUE(StepUntil([&] { return !curtain->activeSelf(); }));
        ExpectAt(1.3, "image off");
        EXPECT_EQ(fader->img->color, Vec4(0.1f, 0.2f, 0.3f, 0.0f));  // only the alpha fades
        EXPECT_TRUE(fader->object().activeSelf());
    }
}

TEST_F(EffectClockTest, DeactivateMeCountsItsLifeTimeFromTheLastSwitchOn) {
    for (const Clock& c : kClocks) {
        SCOPED_TRACE(c.name);
        Start(c);
        Object* spark = scene().CreateObject("Spark");
        spark->SetActive(false);
        spark->AddComponent<DeactivateMe>()->LifeTime = 1.0f;
        spark->SetActive(true);
        PauseThenMark([&] { EXPECT_TRUE(spark->activeSelf()); });
        StepToGame(0.6);
        spark->SetActive(false);
        StepToGame(0.8);
        spark->SetActive(true);  // a reused effect: the count starts again
        ASSERT_TRUE(StepUntil([&] { return !spark->activeSelf(); }));
        ExpectAt(1.8, "switched off");
    }
}

TEST_F(EffectClockTest, HandPointerPulsesAfterItsDelayWithASoundPerPulseAndFinishesThePulseWhenStopped) {
    for (const Clock& c : kClocks) {
        SCOPED_TRACE(c.name);
        Start(c);
        auto* noise = scene().CreateObject("Sound")->AddComponent<MakeNoise>();
        GamePlayManager manager;  // only its sound player is read
        manager._makeNoise = noise;
        Object* o = scene().CreateObject("HandPointer");
        auto* image = o->AddComponent<UIImage>();
        image->color = Vec4(1.0f, 0.6f, 0.1f, 1.0f);
        auto* hand = o->AddComponent<HandPointer>();
        hand->_gamePlayManager = &manager;
        hand->alphaCurve.keys = {{0, 0}, {0.5f, 1}, {1, 0}};
        EXPECT_FALSE(image->enabled());  // hidden from the start
        hand->ActivateHandPointer();
        PauseThenMark([&] { EXPECT_FALSE(image->enabled()); });

        std::vector<double> sounds;  // game time of each "HandPointer"
        const auto listen = [&] {
            const auto played = noise->played();
            while (sounds.size() < played.size()) {
                EXPECT_EQ(played[sounds.size()], "HandPointer");
                sounds.push_back(Game());
            }
        };
        ASSERT_TRUE(StepUntil([&] {
            listen();
            if (Game() < 2.0 - Slack()) {
                EXPECT_FALSE(image->enabled());
            }
            return !sounds.empty();
        }));
        ExpectAt(2.0, "first pulse");
        StepToGame(2.0 + 0.625);  // half a pulse of 1 / 0.8 s: the top of the curve
        EXPECT_TRUE(image->enabled());
        EXPECT_NEAR(image->color.a, 1.0f, 0.05f);
        EXPECT_EQ(Vec3(image->color), Vec3(1.0f, 0.6f, 0.1f));
        StepUntil([&] {
            listen();
            return sounds.size() == 2;
        });
        EXPECT_NEAR(Game(), 3.25, Slack());
        hand->DeActivateHandPointer();
        StepUntil([&] {
            listen();
            return !image->enabled();
        });
        // The pulse under way runs out. It counts down in float steps of
        // frame time x speed, so it may end a tick late; the hand hides the tick after.
        EXPECT_NEAR(Game(), sounds[1] + 1.25, 1.5 * Slack());
        StepToGame(7.0);
        listen();
        EXPECT_EQ(sounds.size(), 2u);
        EXPECT_FALSE(image->enabled());
    }
}

TEST_F(EffectClockTest, ColourCyclersFollowTheGradientBackAndForthOnGameTime) {
    // Red to half-transparent blue; speed 0.5: start to end in 2 s, back in 4 s.
    Gradient redToBlue;
    redToBlue.keys = {{0.0f, {1, 0, 0, 1}}, {1.0f, {0, 0, 1, 0.5f}}};
    const struct {
        double game;
        Vec4 color;
    } moments[] = {{0.5, {0.75f, 0, 0.25f, 0.875f}}, {1.0, {0.5f, 0, 0.5f, 0.75f}}, {2.0, {0, 0, 1, 0.5f}},
                   {3.0, {0.5f, 0, 0.5f, 0.75f}},    {4.0, {1, 0, 0, 1}}};
    for (const Clock& c : kClocks) {
        SCOPED_TRACE(c.name);
        Start(c);
        Object* o = scene().CreateObject("Banner");
        auto* image = o->AddComponent<UIImage>();
        auto* text = o->AddComponent<UIText>();
        auto* imageEffect = o->AddComponent<ImageEffectt>();
        auto* textEffect = o->AddComponent<TextEffect>();
        EXPECT_FLOAT_EQ(imageEffect->speed, 3.5f);
        for (auto* e : {&imageEffect->ColorTransition, &textEffect->ColorTransition}) *e = redToBlue;
        imageEffect->speed = textEffect->speed = 0.5f;
        PauseThenMark();
        for (const auto& m : moments) {
            StepToGame(m.game);
            SCOPED_TRACE(m.game);
            for (const Vec4& got : {image->color, text->color})
                for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], m.color[i], 2e-3f);
        }
    }
}

using CyclerTest = EngineTest;

TEST_F(CyclerTest, ColourCyclersLeaveAMissingOrHiddenTargetAlone) {
    Object* o = scene().CreateObject("Cycler");
    auto* loose = o->AddComponent<ImageEffectt>();  // no image anywhere
    Object* elsewhere = scene().CreateObject("Hidden");
    auto* hiddenImage = elsewhere->AddComponent<UIImage>();
    hiddenImage->color = Vec4(0.3f);
    elsewhere->SetActive(false);
    auto* aimed = scene().CreateObject("Aimed")->AddComponent<ImageEffectt>();
    aimed->image = hiddenImage;
    aimed->ColorTransition.keys = {{0.0f, {1, 0, 0, 1}}};
    Frames(10);
    EXPECT_EQ(loose->image, nullptr);
    EXPECT_EQ(hiddenImage->color, Vec4(0.3f));
}

TEST_F(EffectClockTest, ButtonFlickerBlinksForItsDurationOfGameTimeThenLeavesTheTextShown) {
    for (const Clock& c : kClocks) {
        SCOPED_TRACE(c.name);
        Start(c);
        Object* o = scene().CreateObject("Play");
        auto* flicker = o->AddComponent<ButtonFlicker>();
        flicker->buttonText = o->AddComponent<UIText>();
        flicker->StartButtonFlicker();
        PauseThenMark();
        const auto shown = [&] { return flicker->buttonText->enabled(); };
        // A blink at 40 radians a second is hidden for about 0.08 s in every 0.16.
        StepToGame(0.7);
        int hidden = 0;
        StepUntil([&] {
            hidden += shown() ? 0 : 1;
            return Game() >= 1.0 - Slack();
        });
        EXPECT_GT(hidden, 0) << "still blinking near the end";
        StepToGame(1.0 + Slack());
        StepUntil([&] {
            EXPECT_TRUE(shown());
            return Game() >= 1.5;
        });
    }
}

TEST_F(EffectClockTest, ButtonFlickerSwitchedOffMidBlinkShowsItsText) {
    Start(kClocks[0]);
    Object* o = scene().CreateObject("Play");
    auto* flicker = o->AddComponent<ButtonFlicker>();
    flicker->buttonText = o->AddComponent<UIText>();
    flicker->StartButtonFlicker();
    ASSERT_TRUE(StepUntil([&] { return !flicker->buttonText->enabled(); }, 1.0));
    o->SetActive(false);
    EXPECT_TRUE(flicker->buttonText->enabled());
}

class UIFaderTest : public EngineTest {
protected:
    UIFader* Fader(bool withImage) {
        auto* fader = scene().CreateObject("Fader")->AddComponent<UIFader>();
        if (withImage) fader->img = fader->object().AddComponent<UIImage>();
        return fader;
    }
};

TEST_F(UIFaderTest, FadeOutCoversAndStaysOnWhileOtherDirectionsOrNoImageDoNothing) {
    UIFader* out = Fader(true);
    out->img->color = Vec4(0, 0, 0, 0.4f);
    out->img->SetEnabled(false);
    out->Fade(UIFader::FADE::FadeOut, 0.3f, 0.0f);
    Frames(2);
    EXPECT_TRUE(out->img->enabled());
    EXPECT_LT(out->img->color.a, 0.2f);  // from clear, whatever alpha it had
    Frames(30);
    EXPECT_EQ(out->img->color, Vec4(0, 0, 0, 1));
    EXPECT_TRUE(out->object().activeSelf());

    UIFader* odd = Fader(true);
    odd->img->color = Vec4(0.5f);
    odd->Fade(static_cast<UIFader::FADE>(2), 0.1f, 0.0f);
    UIFader* bare = Fader(false);
    bare->Fade(UIFader::FADE::FadeIn, 0.1f, 0.0f);
    Frames(30);
    EXPECT_EQ(odd->img->color, Vec4(0.5f));
    EXPECT_TRUE(odd->object().activeSelf());
    EXPECT_TRUE(bare->object().activeSelf());
}

class VignetteTest : public EngineTest {
protected:
    VignetteTest() {
        effect = scene().CreateObject("HUD")->AddComponent<ColorEffectScript>();
        vignette = scene().CreateObject("Vignette", &effect->object());
        image = vignette->AddComponent<UIImage>();
        group = vignette->AddComponent<UIPanelGroup>();
        group->alpha = 0.0f;
        cycler = vignette->AddComponent<ImageEffectt>();
        effect->_effectVignette = vignette;
        effect->_specialBoss.keys = {{0.0f, kBoss}};
        effect->_powerUp.keys = {{0.0f, kPowerUp}};
        // As the level sets it up: the vignette off, then the script wakes.
        vignette->SetActive(false);
        effect->AwakeProc();
    }
    static constexpr Vec4 kBoss{0.2f, 1.0f, 0.3f, 0.5f};
    static constexpr Vec4 kPowerUp{1.0f, 0.5f, 0.1f, 0.4f};
    ColorEffectScript* effect = nullptr;
    Object* vignette = nullptr;
    UIImage* image = nullptr;
    UIPanelGroup* group = nullptr;
    ImageEffectt* cycler = nullptr;
};

TEST_F(VignetteTest, PowerUpFadesTheVignetteInAndOutWithItsOwnColours) {
    EXPECT_EQ(effect->_canvasGroup, group);
    EXPECT_EQ(effect->_imageEffectt, cycler);
    effect->PowerUpEffect();
    EXPECT_TRUE(vignette->activeSelf());
    EXPECT_FLOAT_EQ(cycler->speed, 1.6f);
    Frames(15);  // a quarter of a second: half way
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    Frames(20);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(image->color, kPowerUp);
    effect->DisableEffect();
    Frames(15);
    EXPECT_TRUE(vignette->activeSelf());
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    Frames(20);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(vignette->activeSelf());
}

TEST_F(VignetteTest, APowerUpEndingInTheSpecialBossSceneLeavesTheBossVignetteOn) {
    effect->SpecialBossEffect();
    EXPECT_TRUE(vignette->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    Frames(2);
    EXPECT_EQ(image->color, kBoss);
    EXPECT_FLOAT_EQ(cycler->speed, 1.0f);

    effect->PowerUpEffect();  // no fade: only the colours change
    Frames(10);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(image->color, kPowerUp);
    EXPECT_FLOAT_EQ(cycler->speed, 1.6f);

    effect->DisableEffect();
    Frames(60);
    EXPECT_TRUE(vignette->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(image->color, kBoss);
    EXPECT_FLOAT_EQ(cycler->speed, 1.0f);
}

TEST_F(VignetteTest, GradientsComeFromContent) {
    LoadContext ctx;
    const auto field = FindField(*effect, "_powerUp");
    ASSERT_TRUE(field);
    field->Read(Json::parse("[[0, 1, 0, 0, 1], [1, 0, 0, 1]]"), ctx);
    ASSERT_EQ(effect->_powerUp.keys.size(), 2u);
    EXPECT_EQ(effect->_powerUp.Evaluate(0.5f), Vec4(0.5f, 0, 0.5f, 1));
}

TEST(MathUtilitiesTest, EasingCurvesAtTheirPointsAndBeyondTheEnds) {
    using F = float (*)(float, float, float);
    const struct {
        const char* name;
        F f;
        float start, end, value, expected;
    } cases[] = {
        {"Coserp start", MathUtilities::Coserp, 15, 35, 0, 15},
        {"Coserp half eases in", MathUtilities::Coserp, 0, 1, 0.5f, 1 - std::sqrt(0.5f)},
        {"Coserp end", MathUtilities::Coserp, 15, 35, 1, 35},
        {"Coserp past the end clamps", MathUtilities::Coserp, 0, 1, 1.5f, 1},
        {"Sinerp half eases out", MathUtilities::Sinerp, 0, 1, 0.5f, std::sqrt(0.5f)},
        {"Sinerp below the start clamps", MathUtilities::Sinerp, 2, 4, -1, 2},
        {"CoSinLerp quarter", MathUtilities::CoSinLerp, 0, 1, 0.25f, 0.15625f},
        {"CoSinLerp below the start: the cubic is 5, clamped", MathUtilities::CoSinLerp, 0, 1, -1, 1},
        {"CoSinLerp reversed range", MathUtilities::CoSinLerp, 10, 0, 0.5f, 5},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.f(c.start, c.end, c.value), c.expected, 1e-5f) << c.name;
}

}  // namespace
}  // namespace pulp::test
