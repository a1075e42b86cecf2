// The HUD's hit counter and info words as the level scene lays them out: each
// text pops through its animation on "Hit", on the side of the struck enemy's
// facing, and clears after its moment.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIAnimation.h"
#include "presentation/HUDScript.h"

namespace pulp::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class HUDTextsTest : public ::testing::Test {
protected:
    HUDTextsTest() : engine(PULP_ASSETS_DIR) {
        engine.NewScene("hud");
        std::ifstream file(PULP_ASSETS_DIR "/scenes/Level.json");
        const Json level = Json::parse(file);
        // The HUD and the panels that show its titles, as one file.
        Json overlay = Json::array();
        for (const Json& o : level["objects"])
            if (o["name"] == "HUD" || o["name"] == "PauseMenu" || o["name"] == "LevelCompleted") overlay.push_back(o);
        engine.scene()->LoadObjects(overlay, "scenes/Level");
        hud = engine.scene()->FindComponent<HUDScript>(true);
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    struct Word {
        UIText* text;
        UIAnimation* pop;
        UIPanelGroup* group;
        bool seen() const { return !text->text.empty() && group->alpha > 0.0f; }
    };
    Word At(const char* name) {
        Object* o = engine.scene()->Find(std::string("HUD/") + name);
        return {o->GetComponent<UIText>(), o->GetComponent<UIAnimation>(), o->GetComponent<UIPanelGroup>()};
    }
    Engine engine;
    HUDScript* hud = nullptr;
};

TEST_F(HUDTextsTest, EachTextHasItsAnimationControllerAndRestsUnseen) {
    ASSERT_TRUE(hud);
    const char* names[] = {"HitLeft", "HitRight", "InfoLeft", "InfoRight"};
    ASSERT_EQ(hud->_hitTextAnim.size(), 2u);
    ASSERT_EQ(hud->_InfoTextAnim.size(), 2u);
    const UIAnimation* held[] = {hud->_hitTextAnim[0], hud->_hitTextAnim[1], hud->_InfoTextAnim[0],
                                 hud->_InfoTextAnim[1]};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        const Word w = At(names[i]);
        EXPECT_EQ(held[i], w.pop);
        EXPECT_EQ(w.pop->trigger, "Hit");
        EXPECT_FALSE(w.seen());
    }
}

TEST_F(HUDTextsTest, AHitPopsTheCounterOnItsSideWhichFadesAndClearsAfterThePause) {
    const Word left = At("HitLeft"), right = At("HitRight");
    hud->HitTextEffect(1);
    EXPECT_EQ(left.text->text, "1 HIT!");
    EXPECT_TRUE(left.pop->playing());
    EXPECT_TRUE(left.seen()) << "shown the tick it is struck";
    EXPECT_LT(left.text->object().GetComponent<UIRect>()->scale, 1.0f) << "and starts small";
    EXPECT_FALSE(right.pop->playing());
    Frames(6);  // 0.1 s: overshooting
    EXPECT_GT(left.text->object().GetComponent<UIRect>()->scale, 1.0f);

    hud->HitTextEffect(-1);  // the other side keeps counting
    EXPECT_EQ(right.text->text, "2 HIT!");
    EXPECT_TRUE(right.pop->playing());
    Frames(30);
    EXPECT_TRUE(right.seen());
    Frames(20);  // 0.83 s after the last hit: the count is over
    EXPECT_FALSE(right.seen());
    EXPECT_EQ(right.text->text, "");
    EXPECT_EQ(hud->_hitValue, 0);
}

TEST_F(HUDTextsTest, AnInfoWordWaitsUnseenThenPopsAndClears) {
    const Word word = At("InfoRight");
    hud->InfoTextEffect("Knockdown!!", -1);
    EXPECT_EQ(word.text->text, "Knockdown!!");
    Frames(11);
    EXPECT_FALSE(word.pop->playing());
    EXPECT_FALSE(word.seen()) << "written, but not shown before its pop";
    Frames(2);  // 0.2 s: "InfoAnim" fires "Hit" on the word's side
    EXPECT_TRUE(word.pop->playing());
    EXPECT_TRUE(word.seen());
    EXPECT_FALSE(At("InfoLeft").pop->playing());
    Frames(60);  // 1 s after the pop
    EXPECT_EQ(word.text->text, "");
    EXPECT_FALSE(word.seen());
}

}  // namespace
}  // namespace pulp::test
