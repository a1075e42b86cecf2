// The one-shot UI animation: what a trigger starts, on which clock it runs,
// and the pose it holds between runs.
#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIAnimation.h"
#include "TestScene.h"

namespace pulp::test {
namespace {

class UIAnimationTest : public EngineTest {
protected:
    UIAnimationTest() {
        Object* o = scene().CreateObject("Word");
        rect = o->AddComponent<UIRect>();
        group = o->AddComponent<UIPanelGroup>();
        pop = o->AddComponent<UIAnimation>();
        // Up to twice the size at 0.1 s, settled at 0.2, faded out from 0.5 to 1.
        pop->scale.keys = {{0, 0.5f}, {0.1f, 2}, {0.2f, 1}};
        pop->alpha.keys = {{0, 1}, {0.5f, 1}, {1, 0}};
    }
    UIRect* rect = nullptr;
    UIPanelGroup* group = nullptr;
    UIAnimation* pop = nullptr;
};

TEST_F(UIAnimationTest, ATriggerPlaysTheCurvesOnGameTimeAndTheEndPoseHoldsBetweenRuns) {
    // Before any trigger the word rests as its curves end: settled and unseen.
    Frames(1);
    EXPECT_FLOAT_EQ(rect->scale, 1.0f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    pop->SetTrigger("Other");
    EXPECT_FALSE(pop->playing());

    const struct {
        const char* name;
        float slowMotion;  // 1: none
        int ticksPerGameSecond;
    } clocks[] = {{"game speed", 1.0f, 60}, {"slow motion 0.2", 0.2f, 300}};
    for (const auto& c : clocks) {
        SCOPED_TRACE(c.name);
        if (c.slowMotion < 1.0f) engine.StartSlowMotion(c.slowMotion, 100.0f);
        pop->SetTrigger("Hit");
        // The first pose shows at once, before the tick is over.
        EXPECT_FLOAT_EQ(rect->scale, 0.5f);
        EXPECT_FLOAT_EQ(group->alpha, 1.0f);
        const struct {
            float game;
            float scale, alpha;
        } poses[] = {{0.05f, 1.25f, 1}, {0.1f, 2, 1}, {0.3f, 1, 1}, {0.75f, 1, 0.5f}};
        int done = 0;
        for (const auto& p : poses) {
            const int at = static_cast<int>(p.game * c.ticksPerGameSecond + 0.5f);
            Frames(at - done);
            done = at;
            EXPECT_NEAR(rect->scale, p.scale, 0.02f) << p.game;
            EXPECT_NEAR(group->alpha, p.alpha, 0.02f) << p.game;
        }
        EXPECT_TRUE(pop->playing());
        Frames(c.ticksPerGameSecond / 4 + 2);  // past 1 s
        EXPECT_FALSE(pop->playing());
        EXPECT_FLOAT_EQ(group->alpha, 0.0f);
        engine.EndSlowMotion();
    }
}

TEST_F(UIAnimationTest, FiringAgainRestartsAndAPauseHoldsTheGameTimePose) {
    pop->SetTrigger("Hit");
    Frames(42);  // 0.7 s: fading
    EXPECT_LT(group->alpha, 1.0f);
    pop->SetTrigger("Hit");
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(rect->scale, 0.5f);
    Frames(6);
    engine.SetTimeScale(0.0f);
    const float held = rect->scale;
    Frames(120);
    EXPECT_FLOAT_EQ(rect->scale, held);
    EXPECT_TRUE(pop->playing());

    // A menu's animation on real time plays through the pause.
    pop->unscaledTime = true;
    pop->SetTrigger("Hit");
    Frames(61);
    EXPECT_FALSE(pop->playing());
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST_F(UIAnimationTest, AnEmptyCurveOrAMissingWidgetIsLeftAlone) {
    pop->alpha.keys.clear();
    group->alpha = 0.7f;
    Object* bare = scene().CreateObject("Bare");
    auto* alone = bare->AddComponent<UIAnimation>();
    alone->scale.keys = {{0, 3}, {0.5f, 1}};
    pop->SetTrigger("Hit");
    alone->SetTrigger("Hit");
    Frames(40);
    EXPECT_FLOAT_EQ(group->alpha, 0.7f);
    EXPECT_FALSE(alone->playing());
    EXPECT_FLOAT_EQ(alone->length(), 0.5f);
}

}  // namespace
}  // namespace pulp::test
