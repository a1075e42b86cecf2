// The one owner of time: ticks at a fixed rate whatever the display does, the
// time scale changed only through the engine, pause over slow motion.
#include <gtest/gtest.h>

#include <cmath>

#include "TestScene.h"

namespace pulp::test {
namespace {

class TimeTest : public EngineTest {
protected:
    // Turns real seconds into frames of 1/60 s. Rounding matters because a product just below a
    // whole number would lose a frame if cut off: 0.2 s gives 12 frames.
    void RealSeconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }
};

TEST_F(TimeTest, EveryDisplayRateRunsTheSameTicks) {
    struct Case {
        int hz;
        int ticksAfterASecond;
    };
    // A second of display frames at any rate is 60 ticks of 1/60 s.
    for (const Case& c : {Case{30, 60}, Case{60, 60}, Case{90, 60}, Case{120, 60}, Case{144, 60}, Case{240, 60}}) {
        SCOPED_TRACE(c.hz);
        Engine e(PULP_TEST_DATA "/assets");
        e.NewScene("rate");
        const float frame = 1.0f / static_cast<float>(c.hz);
        // Display frames and ticks do not match one to one. At 30 Hz each frame has to yield two
        // ticks, and at 240 Hz four frames together make one, yet frameCount ends at 60 because it
        // counts ticks.
        for (int i = 0; i < c.hz; ++i) e.Frame(frame);
        EXPECT_EQ(e.time().frameCount, c.ticksAfterASecond);
        EXPECT_NEAR(e.time().time, 1.0, 1e-5);
        EXPECT_FLOAT_EQ(e.time().deltaTime, Time::kTickSeconds);
    }
}

TEST_F(TimeTest, ALongStallRunsAFewTicksAndDropsTheRest) {
    // Five seconds would be 300 ticks. The cap limits what one call runs, and the next ordinary
    // frame adds exactly one tick, so the unspent time was discarded rather than saved up.
    engine.Frame(5.0f);
    EXPECT_LE(engine.time().frameCount, engine.time().maxTicksPerFrame);
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(engine.time().frameCount, engine.time().maxTicksPerFrame + 1) << "no backlog is left over";
}

TEST_F(TimeTest, PauseWinsOverSlowMotion) {
    struct Case {
        const char* name;
        bool pauseFirst;        // pause, then ask for slow motion; otherwise the other way round
        float resumeAfter;      // real seconds of pause
        float scaleAfterResume;
    };
    const Case cases[] = {
        {"slow motion ends during the pause", false, 1.0f, 1.0f},
        {"slow motion asked for during the pause, resumed within its span", true, 0.2f, 0.2f},
        {"slow motion asked for during the pause, resumed after its span", true, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one engine, so the scale and any slow motion left by the row before are
        // cleared first.
        engine.SetTimeScale(1.0f);
        engine.EndSlowMotion();
        if (c.pauseFirst) {
            engine.SetTimeScale(0.0f);
            // Asks for a scale of 0.2 for 0.5 real seconds. The span keeps running out during a
            // pause: resuming after 0.2 s leaves 0.3 s of slow motion, while resuming after 1 s
            // leaves none and the scale returns to 1.
            engine.StartSlowMotion(0.2f, 0.5f);
        } else {
            engine.StartSlowMotion(0.2f, 0.5f);
            RealSeconds(0.1f);
            EXPECT_FLOAT_EQ(engine.time().timeScale, 0.2f);
            engine.SetTimeScale(0.0f);
        }
        EXPECT_FLOAT_EQ(engine.time().timeScale, 0.0f);
        EXPECT_TRUE(engine.time().paused);
        const double gameTime = engine.time().time;
        RealSeconds(c.resumeAfter);
        EXPECT_FLOAT_EQ(engine.time().timeScale, 0.0f) << "still paused";
        // Exact equality is right here, since paused ticks add a zero step.
        EXPECT_DOUBLE_EQ(engine.time().time, gameTime) << "paused game time stands still";
        engine.SetTimeScale(1.0f);
        EXPECT_FLOAT_EQ(engine.time().timeScale, c.scaleAfterResume);
        RealSeconds(1.0f);
        EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f) << "every slow motion ends";
    }
}

TEST_F(TimeTest, APausedGameStillRunsItsFrameHooksAndHoldsItsSound) {
    engine.SetTimeScale(0.0f);
    EXPECT_TRUE(engine.audio().paused());
    const auto ticks = engine.time().frameCount;
    Frames(3);
    EXPECT_EQ(engine.time().frameCount, ticks + 3) << "menus keep reading input while paused";
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.0f);
    engine.SetTimeScale(1.0f);
    EXPECT_FALSE(engine.audio().paused());
    // The scale is back at 1 by now, so only the suspension can be what holds the sound.
    engine.SetSuspended(true);
    EXPECT_TRUE(engine.audio().paused()) << "sound holds still while the app is away";
}

}  // namespace
}  // namespace pulp::test
