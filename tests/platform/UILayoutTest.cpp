#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/ContentError.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/UI.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UINavigation.h"
#include "TestScene.h"

namespace pulp::test {
namespace {

class UILayoutTest : public EngineTest {
protected:
    Object* Widget(const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 offset, Vec2 size,
                   Object* parent = nullptr) {
        Object* o = scene().CreateObject(name, parent);
        auto* r = o->AddComponent<UIRect>();
        r->anchorMin = anchorMin;
        r->anchorMax = anchorMax;
        r->pivot = pivot;
        r->offset = offset;
        r->size = size;
        return o;
    }
    UIButton* Button(const char* name, Vec2 center, Vec2 size, Object* parent = nullptr) {
        Object* o = Widget(name, Vec2(0), Vec2(0), Vec2(0.5f), center, size, parent);
        o->AddComponent<UIImage>();
        return o->AddComponent<UIButton>();
    }
    ScreenRect RectOf(Object* target, Vec2 screen) {
        ScreenRect found;
        ForEachUIElement(scene(), UIScreen::Of(screen), [&](const UIElement& e) {
            if (e.object == target) found = e.rect;
        });
        return found;
    }
};

void ExpectRect(const ScreenRect& r, Vec2 min, Vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 0.01f);
    EXPECT_NEAR(r.min.y, min.y, 0.01f);
    EXPECT_NEAR(r.max.x, max.x, 0.01f);
    EXPECT_NEAR(r.max.y, max.y, 0.01f);
}

// One layout, many phones: pinned corners stay pinned, sizes scale by how far
// the reference screen must shrink or grow to fit, stretched bars follow the width.
TEST_F(UILayoutTest, AnchoredRectanglesHoldOnEveryScreenShape) {
    Object* pause = Widget("Pause", Vec2(1, 0), Vec2(1, 0), Vec2(1, 0), Vec2(-20, 20), Vec2(100, 50));
    Object* bar = Widget("Bar", Vec2(0, 1), Vec2(1, 1), Vec2(0.5f, 1), Vec2(0, -10), Vec2(-40, 30));
    Object* mid = Widget("Mid", Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(200, 100));
    Object* inner = Widget("Inner", Vec2(0, 0), Vec2(0, 0), Vec2(0, 0), Vec2(10, 10), Vec2(20, 20), mid);
    const struct {
        Vec2 screen;
        float scale;
    } screens[] = {
        {{1280, 720}, 1.0f}, {{1920, 1080}, 1.5f}, {{2400, 1080}, 1.5f}, {{1024, 768}, 0.8f}, {{640, 360}, 0.5f},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(testing::Message() << s.screen.x << "x" << s.screen.y);
        const float k = s.scale;
        ASSERT_NEAR(UIScreen::Of(s.screen).scale, k, 1e-5f);
        ExpectRect(RectOf(pause, s.screen), {s.screen.x - 20 * k - 100 * k, 20 * k}, {s.screen.x - 20 * k, 70 * k});
        ExpectRect(RectOf(bar, s.screen), {20 * k, s.screen.y - 40 * k}, {s.screen.x - 20 * k, s.screen.y - 10 * k});
        const Vec2 c = s.screen * 0.5f;
        ExpectRect(RectOf(mid, s.screen), c - Vec2(100, 50) * k, c + Vec2(100, 50) * k);
        // A child's anchors are on its parent's rectangle.
        ExpectRect(RectOf(inner, s.screen), c - Vec2(100, 50) * k + Vec2(10) * k, c - Vec2(100, 50) * k + Vec2(30) * k);
    }
}

TEST_F(UILayoutTest, HitTestFindsTheButtonUnderThePointOnAnyScreen) {
    UIButton* play = Button("Play", Vec2(640, 360), Vec2(200, 80));
    play->object().GetComponent<UIRect>()->anchorMin = Vec2(0.5f);
    play->object().GetComponent<UIRect>()->anchorMax = Vec2(0.5f);
    play->object().GetComponent<UIRect>()->offset = Vec2(0);
    for (Vec2 screen : {Vec2(1280, 720), Vec2(2400, 1080), Vec2(1024, 768)}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        const UIScreen s = UIScreen::Of(screen);
        const Vec2 c = screen * 0.5f;
        EXPECT_EQ(UIHitTest(scene(), c, s).button, play);
        EXPECT_EQ(UIHitTest(scene(), c + Vec2(99, 39) * s.scale, s).button, play);
        EXPECT_FALSE(UIHitTest(scene(), c + Vec2(101, 0) * s.scale, s).consumed);
        EXPECT_FALSE(UIHitTest(scene(), c + Vec2(0, 41) * s.scale, s).consumed);
    }
}

// What lies on top decides: a shown panel covers the buttons below it, unless
// it lets input through; switched-off and non-interactable things take no press.
TEST_F(UILayoutTest, PanelsAndFlagsDecideWhatAPressReaches) {
    const UIScreen s = UIScreen::Of(Vec2(1280, 720));
    const Vec2 at(100, 100);
    UIButton* below = Button("Below", at, Vec2(80, 80));
    Object* panel = Widget("Panel", Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0));
    panel->AddComponent<UIImage>();
    auto* group = panel->AddComponent<UIPanelGroup>();
    UIButton* onPanel = Button("OnPanel", Vec2(400, 400), Vec2(80, 80), panel);

    EXPECT_TRUE(UIHitTest(scene(), at, s).consumed);
    EXPECT_EQ(UIHitTest(scene(), at, s).button, nullptr) << "the panel's picture is on top";
    EXPECT_EQ(UIHitTest(scene(), Vec2(400, 400), s).button, onPanel);

    // Faded out entirely: not seen, so it neither covers nor presses; a trace of it still does.
    group->alpha = 0.0f;
    EXPECT_EQ(UIHitTest(scene(), at, s).button, below);
    EXPECT_FALSE(UIHitTest(scene(), Vec2(400, 400), s).consumed);
    group->alpha = 0.05f;
    EXPECT_EQ(UIHitTest(scene(), Vec2(400, 400), s).button, onPanel);
    EXPECT_EQ(UIHitTest(scene(), at, s).button, nullptr);

    group->interactable = false;
    EXPECT_TRUE(UIHitTest(scene(), Vec2(400, 400), s).consumed);
    EXPECT_EQ(UIHitTest(scene(), Vec2(400, 400), s).button, nullptr);

    group->blocksInput = false;
    EXPECT_EQ(UIHitTest(scene(), at, s).button, below) << "a group that blocks nothing lets presses through";

    panel->SetActive(false);
    EXPECT_EQ(UIHitTest(scene(), at, s).button, below);
    below->interactable = false;
    EXPECT_TRUE(UIHitTest(scene(), at, s).consumed);
    EXPECT_EQ(UIHitTest(scene(), at, s).button, nullptr);
}

TEST_F(UILayoutTest, ChildrenOfAButtonPressTheButton) {
    UIButton* b = Button("Buy", Vec2(300, 300), Vec2(120, 60));
    Object* label = Widget("Label", Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0), &b->object());
    label->AddComponent<UIText>()->text = "BUY";
    Object* icon = Widget("Icon", Vec2(0), Vec2(0), Vec2(0), Vec2(0), Vec2(20, 20), &b->object());
    icon->AddComponent<UIImage>();
    icon->AddComponent<UIPanelGroup>();
    EXPECT_EQ(UIHitTest(scene(), Vec2(245, 275), UIScreen::Of(Vec2(1280, 720))).button, b);
}

TEST_F(UILayoutTest, AClickIsAPressAndReleaseOnTheSameButton) {
    const UIScreen s = UIScreen::Of(Vec2(1280, 720));
    UIButton* ok = Button("Ok", Vec2(200, 200), Vec2(100, 100));
    UIButton* cancel = Button("Cancel", Vec2(600, 200), Vec2(100, 100));
    int calls = 0;
    ok->onClick = [&] { ++calls; };
    UIPointers pointers;

    ASSERT_TRUE(pointers.Down(scene(), 1, Vec2(200, 200), s));
    EXPECT_TRUE(ok->pressed);
    EXPECT_TRUE(pointers.Up(scene(), 1, Vec2(210, 190), s));
    EXPECT_FALSE(ok->pressed);
    EXPECT_EQ(calls, 1);

    // Slid off onto another button: neither clicks.
    pointers.Down(scene(), 2, Vec2(200, 200), s);
    pointers.Up(scene(), 2, Vec2(600, 200), s);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cancel->clickCount, 0);

    // Two fingers on two buttons at once.
    pointers.Down(scene(), 3, Vec2(200, 200), s);
    pointers.Down(scene(), 4, Vec2(600, 200), s);
    pointers.Up(scene(), 4, Vec2(600, 200), s);
    pointers.Up(scene(), 3, Vec2(200, 200), s);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(cancel->clickCount, 1);

    // Empty screen: not the UI's.
    EXPECT_FALSE(pointers.Down(scene(), 5, Vec2(1000, 600), s));
    EXPECT_FALSE(pointers.Up(scene(), 5, Vec2(1000, 600), s));
}

// A finger that goes down on a drag (or on a picture below it) belongs to it
// until it lifts, wherever it goes; a slider made of one follows it across.
TEST_F(UILayoutTest, ADragFollowsItsFingerUntilItLiftsAndASliderReadsItsPlace) {
    Object* handle = Widget("Handle", Vec2(0), Vec2(0), Vec2(0.5f), Vec2(100, 100), Vec2(80, 80));
    auto* drag = handle->AddComponent<UIDrag>();
    Object* face = Widget("Face", Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0), handle);
    face->AddComponent<UIImage>();
    std::vector<std::pair<char, Vec2>> heard;
    ScreenRect rectAtDown;
    drag->onDown = [&](const UIDrag::Touch& t) { heard.push_back({'d', t.point}); rectAtDown = t.rect; };
    drag->onMove = [&](const UIDrag::Touch& t) { heard.push_back({'m', t.point}); };
    drag->onUp = [&](const UIDrag::Touch& t) { heard.push_back({'u', t.point}); };

    Object* track = Widget("Track", Vec2(0), Vec2(0), Vec2(0, 0.5f), Vec2(400, 100), Vec2(200, 40));
    track->AddComponent<UIDrag>();
    auto* slider = track->AddComponent<UISlider>();
    float told = -1.0f;
    slider->onChange = [&](const UIDrag::Touch&) { told = slider->value; };

    const UIScreen screen = UIScreen::Of(Vec2(2560, 1440));  // twice the reference: points are real pixels
    UIPointers pointers;
    ASSERT_TRUE(pointers.Down(scene(), 1, Vec2(210, 190), screen)) << "on the face, a child of the handle";
    ExpectRect(rectAtDown, Vec2(120, 120), Vec2(280, 280));
    EXPECT_TRUE(pointers.Move(scene(), 1, Vec2(2000, 1000), screen)) << "far off its rectangle, still its finger";
    EXPECT_FALSE(pointers.Move(scene(), 2, Vec2(10, 10), screen)) << "a finger nobody took";
    EXPECT_TRUE(pointers.Up(scene(), 1, Vec2(2100, 1100), screen));
    const std::vector<std::pair<char, Vec2>> expected{
        {'d', Vec2(210, 190)}, {'m', Vec2(2000, 1000)}, {'u', Vec2(2100, 1100)}};
    EXPECT_EQ(heard, expected);

    // The slider spans 800..1200 real pixels: a quarter across, then past its end.
    ASSERT_TRUE(pointers.Down(scene(), 3, Vec2(900, 200), screen));
    EXPECT_FLOAT_EQ(told, 0.25f);
    pointers.Move(scene(), 3, Vec2(5000, 200), screen);
    EXPECT_FLOAT_EQ(slider->value, 1.0f);
    pointers.Up(scene(), 3, Vec2(5000, 200), screen);

    // A drag that is switched off takes the touch but does not move.
    drag->interactable = false;
    heard.clear();
    EXPECT_TRUE(pointers.Down(scene(), 4, Vec2(200, 200), screen));
    pointers.Up(scene(), 4, Vec2(200, 200), screen);
    EXPECT_TRUE(heard.empty());
    // Focus lost in the middle of a drag: it ends where the finger last was.
    drag->interactable = true;
    pointers.Down(scene(), 5, Vec2(200, 200), screen);
    pointers.Move(scene(), 5, Vec2(300, 300), screen);
    pointers.Clear(&scene());
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), std::make_pair('u', Vec2(300, 300)));
    EXPECT_FALSE(pointers.Owns(5));
}

TEST_F(UILayoutTest, ASliderWithoutADragIsBadContent) {
    Object* o = Widget("Lonely", Vec2(0), Vec2(0), Vec2(0.5f), Vec2(0), Vec2(10, 10));
    EXPECT_THROW(o->AddComponent<UISlider>(), ContentError);
}

TEST_F(UILayoutTest, ActionsReachTheirBindingsOnlyWhileTheOwnerLives) {
    const UIScreen s = UIScreen::Of(Vec2(1280, 720));
    UIButton* pause = Button("Pause", Vec2(200, 200), Vec2(100, 100));
    pause->action = "Pause";
    Object* menu = scene().CreateObject("Menu");
    auto* owner = menu->AddComponent<UIRect>();
    int paused = 0;
    UIActions::Of(scene()).Bind(owner, "Pause", [&] { ++paused; });
    UIPointers pointers;
    pointers.Down(scene(), 1, Vec2(200, 200), s);
    pointers.Up(scene(), 1, Vec2(200, 200), s);
    EXPECT_EQ(paused, 1);

    scene().Destroy(menu);
    Frames(1);
    pointers.Down(scene(), 1, Vec2(200, 200), s);
    pointers.Up(scene(), 1, Vec2(200, 200), s);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(pause->clickCount, 2);
    EXPECT_FALSE(UIActions::Of(scene()).Invoke("Pause"));
}

// A scaled rectangle grows about its pivot and takes its children, text size
// and corners with it; the hit test sees the same rectangle that is drawn.
TEST_F(UILayoutTest, AScaledRectGrowsAboutItsPivotWithEverythingBelowIt) {
    Object* word = Widget("Word", Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(200, 100));
    Object* corner = Widget("Corner", Vec2(0), Vec2(0), Vec2(0), Vec2(10, 10), Vec2(20, 20), word);
    UIButton* buy = Button("Buy", Vec2(100, 100), Vec2(40, 40));
    buy->object().GetComponent<UIRect>()->pivot = Vec2(0);  // grows right and down from its top left
    const struct {
        float scale;
        Vec2 screen;
    } cases[] = {{1.0f, {1280, 720}}, {1.5f, {1280, 720}}, {1.5f, {2560, 1440}}, {0.0f, {1280, 720}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " on " << c.screen.x);
        word->GetComponent<UIRect>()->scale = c.scale;
        buy->object().GetComponent<UIRect>()->scale = c.scale;
        const UIScreen screen = UIScreen::Of(c.screen);
        const float k = screen.scale * c.scale;  // real pixels per reference pixel at the word
        const Vec2 mid = c.screen * 0.5f;
        ExpectRect(RectOf(word, c.screen), mid - Vec2(100, 50) * k, mid + Vec2(100, 50) * k);
        ExpectRect(RectOf(corner, c.screen), mid - Vec2(100, 50) * k + Vec2(10) * k,
                   mid - Vec2(100, 50) * k + Vec2(30) * k);
        float scaleSeen = -1.0f;
        ForEachUIElement(scene(), screen, [&](const UIElement& e) {
            if (e.object == corner) scaleSeen = e.scale;
        });
        EXPECT_FLOAT_EQ(scaleSeen, k);
        // 50 reference pixels in from the button's top left: inside only once it has grown past 40.
        const Vec2 probe = (Vec2(100, 100) + Vec2(50, 10)) * screen.scale;
        EXPECT_EQ(UIHitTest(scene(), probe, screen).button == buy, c.scale * 40 > 50);
        EXPECT_EQ(UIHitTest(scene(), Vec2(100.5f, 100.5f) * screen.scale, screen).button == buy, c.scale > 0);
    }
}

TEST_F(UILayoutTest, AnElementTurnsWithItsObjectAndItsParents) {
    Object* panel = Widget("Panel", Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(200, 100));
    Object* word = Widget("Word", Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0), panel);
    word->AddComponent<UIText>();
    const struct {
        float panel, word, seen;
    } cases[] = {{0, 0, 0}, {0, 15, 15}, {5, -20, -15}, {0, -20, -20}};
    for (const auto& c : cases) {
        panel->SetLocalEulerAngles(Vec3(0, 0, c.panel));
        word->SetLocalEulerAngles(Vec3(0, 0, c.word));
        float turn = 999.0f;
        ForEachUIElement(scene(), UIScreen::Of(Vec2(1280, 720)), [&](const UIElement& e) {
            if (e.object == word) turn = e.turn;
        });
        // Any whole turn is the same turn.
        EXPECT_NEAR(std::remainder(turn - c.seen, 360.0f), 0.0f, 1e-3f) << c.panel << " " << c.word;
    }
    // Turning draws the text turned; the rectangle and the hit test stay as laid out.
    ExpectRect(RectOf(word, Vec2(1280, 720)), Vec2(540, 310), Vec2(740, 410));

    // UI lives in trees of UI objects: below a plain object nothing is looked for.
    Object* plain = scene().CreateObject("Plain", panel);
    word->SetParent(plain, false);
    bool seen = false;
    ForEachUIElement(scene(), UIScreen::Of(Vec2(1280, 720)), [&](const UIElement& e) { seen = seen || e.object == word; });
    EXPECT_FALSE(seen);
}

TEST_F(UILayoutTest, PanelGroupAlphaMultipliesDownTheTree) {
    Object* outer = Widget("Outer", Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0));
    outer->AddComponent<UIPanelGroup>()->alpha = 0.5f;
    Object* inner = Widget("Inner", Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0), outer);
    inner->AddComponent<UIPanelGroup>()->alpha = 0.5f;
    Object* text = Widget("Text", Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0), inner);
    text->AddComponent<UIText>();
    float alpha = -1.0f;
    ForEachUIElement(scene(), UIScreen::Of(Vec2(1280, 720)), [&](const UIElement& e) {
        if (e.object == text) alpha = e.alpha;
    });
    EXPECT_FLOAT_EQ(alpha, 0.25f);
}

// A menu screen and a dialog opened over it, as the front end has them: the
// keys reach only the dialog, the back key presses its close button, and a
// button hands its argument to its action.
TEST_F(UILayoutTest, KeysReachOnlyTheTopPanelAndTheBackKeyPressesItsCloseButton) {
    Object* screen = Widget("Screen", Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0));
    screen->AddComponent<UIPanelGroup>();
    UIButton* play = Button("Play", Vec2(200, 200), Vec2(200, 100), screen);
    UIButton* quit = Button("Quit", Vec2(200, 500), Vec2(200, 100), screen);
    quit->back = true;
    Object* dialog = Widget("Dialog", Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0));
    dialog->AddComponent<UIImage>();
    dialog->AddComponent<UIPanelGroup>();
    UIButton* louder = Button("Louder", Vec2(640, 300), Vec2(200, 100), dialog);
    louder->action = "Volume";
    louder->argument = "1";
    UIButton* close = Button("Close", Vec2(640, 500), Vec2(200, 100), dialog);
    close->back = true;
    close->onClick = [&] { dialog->SetActive(false); };
    std::string heard;
    Object* owner = scene().CreateObject("Owner");
    UIActions::Of(scene()).Bind(owner->AddComponent<UIRect>(), "Volume", [&](const std::string& a) { heard = a; });
    auto* nav = scene().CreateObject("Navigation")->AddComponent<UINavigation>();
    Frames(1);

    // The screen's buttons lie under the dialog's shade: out of reach.
    ASSERT_EQ(nav->Candidates().size(), 2u);
    EXPECT_EQ(nav->focused(), louder);
    engine.input().Tap(KeyCode::Return);
    Frames(1);
    EXPECT_EQ(heard, "1");
    EXPECT_EQ(play->clickCount, 0);

    // Back closes the dialog, not the screen below.
    engine.input().Tap(KeyCode::Escape);
    Frames(1);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(quit->clickCount, 0);
    Frames(1);
    EXPECT_EQ(nav->focused(), play);
    // With the dialog gone, back reaches the screen's own back button.
    engine.input().Tap(KeyCode::Backspace);
    Frames(1);
    EXPECT_EQ(quit->clickCount, 1);
}

// Large text grows each line as far as its own box leaves room, and never
// shrinks one: a box already full keeps the size the layout gave it.
TEST(GrownTextSize, GrowsUpToTheFactorWithinItsBoxAndNeverShrinks) {
    struct Case {
        const char* what;
        float size, widthAtSize;
        Vec2 box;
        float expected;
    };
    const Case cases[] = {
        {"room to spare", 20, 100, {400, 60}, 26},
        {"the box's width stops it", 20, 100, {115, 60}, 23},
        {"the box's height stops it", 20, 100, {400, 24}, 24},
        {"already full: stays", 20, 100, {100, 60}, 20},
        {"already wider than its box (shrunk to fit elsewhere): stays", 20, 150, {100, 60}, 20},
        {"a box with no width of its own: only the height counts", 20, 100, {0, 60}, 26},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(GrownTextSize(c.size, 1.3f, c.widthAtSize, c.box), c.expected) << c.what;
    EXPECT_FLOAT_EQ(GrownTextSize(20, 1.0f, 100, {400, 60}), 20) << "normal text never grows";
}

}  // namespace
}  // namespace pulp::test
