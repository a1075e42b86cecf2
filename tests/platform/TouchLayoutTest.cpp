/*
 * Checks where touch controls may be placed, resized and saved, and that they stay whole on the
 * screen and apart from one another. A TouchLayout starts from the default of an arrangement,
 * MoveTo and Resize edit it against a given screen, Saved and Load carry it through integer
 * values, and On adapts it to another screen. Spot turns a stored place into pixels, and the
 * helpers below measure from those spots instead of asking the layout whether it fits. The last
 * test hands layouts to the TouchControls overlay and touches the resulting positions.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <optional>

#include "platform/input/TouchControls.h"
#include "platform/input/TouchLayout.h"

namespace pulp::test {
namespace {

// The edits below are given in pixels of this screen. Its unit for sizes is 390, the smaller of
// its height and 844 * 0.5625 = 474.75, hence the 0.15f * 390 in the expected positions.
constexpr Vec2 kPhone{844, 390};
const Vec2 kScreens[] = {Vec2(1280, 720), kPhone, Vec2(2400, 1080), Vec2(1024, 768)};

// Gives the gap between two controls in pixels, negative when they overlap. Two round controls
// with radii 30 and 20 and centres 60 apart have a gap of 10.
float Clearance(const TouchLayout& l, TouchControl a, TouchControl b, Vec2 screen) {
    TouchSpot sa = l.Spot(a, screen), sb = l.Spot(b, screen);
    // The pause button is measured as a square whose half side is its radius. The swap makes sb
    // the square, so the code below can find the point of it nearest to the other control's
    // centre.
    if (a == TouchControl::Pause) std::swap(sa, sb);
    if (a == TouchControl::Pause || b == TouchControl::Pause) {
        const Vec2 nearest = glm::clamp(sa.center, sb.center - Vec2(sb.radius), sb.center + Vec2(sb.radius));
        return glm::distance(sa.center, nearest) - sa.radius;
    }
    return glm::distance(sa.center, sb.center) - sa.radius - sb.radius;
}

// Checked here from the spots themselves, not through FitsOn.
void ExpectWholeAndApart(const TouchLayout& l, Vec2 screen) {
    for (const auto& a : TouchControlTable()) {
        const TouchSpot s = l.Spot(a.control, screen);
        // The hundredth of a pixel allows for float rounding when a control lies exactly against
        // an edge.
        EXPECT_GE(s.center.x - s.radius, -0.01f) << a.name;
        EXPECT_GE(s.center.y - s.radius, -0.01f) << a.name;
        EXPECT_LE(s.center.x + s.radius, screen.x + 0.01f) << a.name;
        EXPECT_LE(s.center.y + s.radius, screen.y + 0.01f) << a.name;
        // Comparing with < visits each pair once and leaves out a control paired with itself.
        for (const auto& b : TouchControlTable())
            if (a.control < b.control) EXPECT_GT(Clearance(l, a.control, b.control, screen), 0.0f) << a.name << b.name;
    }
}

TEST(TouchLayout, TheDefaultsFitEveryScreenWhereTheyAlwaysWere) {
    for (Vec2 screen : kScreens) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        // The unit that distances and sizes scale with: the height, or 9/16 of the width on
        // narrower screens. For 1024x768 it is 576.
        const float u = std::min(screen.y, screen.x * 0.5625f);
        for (auto arrangement : {JoystickLayout::Fixed, JoystickLayout::Floating}) {
            const TouchLayout l = TouchLayout::Default(arrangement);
            EXPECT_TRUE(l.FitsOn(screen));
            ExpectWholeAndApart(l, screen);
        }
        // The punch button under the right thumb, the HUD's pause button top right.
        const TouchLayout fixed = TouchLayout::Default(JoystickLayout::Fixed);
        const TouchSpot punch = fixed.Spot(TouchControl::Punch, screen);
        // Measured from the right and bottom edges: on 1280x720 the centre is at 1280 - 259.2 =
        // 1020.8 across and 720 - 115.2 = 604.8 down.
        EXPECT_NEAR(punch.center.x, screen.x - 0.36f * u, 0.01f);
        EXPECT_NEAR(punch.center.y, screen.y - 0.16f * u, 0.01f);
        const TouchSpot pause = fixed.Spot(TouchControl::Pause, screen);
        // Written as parts of 720, so on a screen 720 high the button sits 62 pixels from the
        // right edge with a half side of 42.
        EXPECT_NEAR(pause.center.x, screen.x - 62.0f / 720.0f * u, 0.01f);
        EXPECT_NEAR(pause.radius, 42.0f / 720.0f * u, 0.01f);
    }
    EXPECT_NE(TouchLayout::Default(JoystickLayout::Fixed).place(TouchControl::Stick),
              TouchLayout::Default(JoystickLayout::Floating).place(TouchControl::Stick));
}

TEST(TouchLayout, AMovedControlStaysWholeOnTheScreenAndClearOfTheOthers) {
    // Where a row gives a landing point, the exact spot matters: the stick dragged past the corner
    // stops with its centre 58.5 pixels from both edges, so that it just touches them. The other
    // rows only ask for a place that is clear of the remaining controls.
    const struct {
        const char* what;
        TouchControl control;
        Vec2 to;                  // where the finger takes it, in pixels of the phone
        std::optional<Vec2> lands; // where it must end (nullopt: anywhere clear)
    } cases[] = {
        {"into the open", TouchControl::Punch, Vec2(420, 200), Vec2(420, 200)},
        {"past the bottom right corner", TouchControl::Punch, Vec2(5000, 5000), std::nullopt},
        {"past the top left corner", TouchControl::Stick, Vec2(-300, -300), Vec2(0.15f * 390, 0.15f * 390)},
        {"onto the kick button", TouchControl::Jump, TouchLayout::Default(JoystickLayout::Fixed).Spot(TouchControl::Kick, kPhone).center,
         std::nullopt},
        {"the pause button onto the stick", TouchControl::Pause,
         TouchLayout::Default(JoystickLayout::Fixed).Spot(TouchControl::Stick, kPhone).center, std::nullopt},
        {"nowhere at all", TouchControl::Grab, Vec2(NAN, 3), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TouchLayout l = TouchLayout::Default(JoystickLayout::Fixed);
        const TouchLayout before = l;
        const bool moved = l.MoveTo(c.control, c.to, kPhone);
        // A finite target is accepted even when it lies off the screen or on another control, and
        // the control ends at a permitted place instead. NAN is refused, and the layout must then
        // be exactly as it was.
        EXPECT_EQ(moved, std::isfinite(c.to.x));
        if (!moved) EXPECT_EQ(l, before);
        if (c.lands) EXPECT_LT(glm::distance(l.Spot(c.control, kPhone).center, *c.lands), 0.5f);
        ExpectWholeAndApart(l, kPhone);
        // Nothing else moved.
        for (const auto& other : TouchControlTable())
            if (other.control != c.control) EXPECT_EQ(l.place(other.control), before.place(other.control)) << other.name;
    }
}

TEST(TouchLayout, ResizingKeepsToTheLimitsAndTheRoomThereIs) {
    TouchLayout l = TouchLayout::Default(JoystickLayout::Fixed);
    // A size beyond the limits is not refused: it is brought to the nearest limit and the call
    // still returns true.
    EXPECT_TRUE(l.Resize(TouchControl::Stick, 10.0f, kPhone));
    EXPECT_FLOAT_EQ(l.place(TouchControl::Stick).size, TouchLayout::MaxSize(TouchControl::Stick));
    EXPECT_TRUE(l.Resize(TouchControl::Stick, 0.0f, kPhone));
    EXPECT_FLOAT_EQ(l.place(TouchControl::Stick).size, TouchLayout::MinSize(TouchControl::Stick));
    // Punch boxed in by kick, grab and guard, then asked to grow: it slides
    // or stops short, and never covers them.
    EXPECT_TRUE(l.Resize(TouchControl::Punch, TouchLayout::MaxSize(TouchControl::Punch), kPhone));
    // 0.095 is the default size of punch, so this shows that it grew, without demanding the full
    // maximum that its neighbours may not leave room for.
    EXPECT_GT(l.place(TouchControl::Punch).size, 0.095f);
    ExpectWholeAndApart(l, kPhone);
    EXPECT_FALSE(l.Resize(TouchControl::Kick, NAN, kPhone));
}

TEST(TouchLayout, WhatIsSavedComesBackAndBadValuesFallBackOneByOne) {
    // Edits one thing of each kind, two centres, a size and the opacity, so that values equal to
    // the defaults cannot hide a loss in saving.
    TouchLayout edited = TouchLayout::Default(JoystickLayout::Floating);
    ASSERT_TRUE(edited.MoveTo(TouchControl::Punch, Vec2(420, 200), kPhone));
    ASSERT_TRUE(edited.MoveTo(TouchControl::Pause, Vec2(60, 40), kPhone));
    ASSERT_TRUE(edited.Resize(TouchControl::Kick, 0.08f, kPhone));
    edited.SetOpacity(0.45f);
    // Saved values are whole numbers under string keys. A round trip can therefore round a little,
    // which is why the positions and sizes below are compared with a tolerance.
    const TouchLayout::Values saved = edited.Saved();
    const std::map<std::string, int> store(saved.begin(), saved.end());
    const auto from = [&](const std::map<std::string, int>& s) {
        // Load asks for one key at a time through this callback, and nullopt means that the key
        // was not saved. The layout needs no knowledge of the store behind it.
        return TouchLayout::Load(JoystickLayout::Floating, [&](const std::string& key) -> std::optional<int> {
            const auto it = s.find(key);
            return it == s.end() ? std::nullopt : std::optional<int>(it->second);
        });
    };
    const TouchLayout loaded = from(store);
    for (const auto& info : TouchControlTable()) {
        EXPECT_LT(glm::distance(loaded.Spot(info.control, kPhone).center, edited.Spot(info.control, kPhone).center), 0.1f)
            << info.name;
        EXPECT_NEAR(loaded.place(info.control).size, edited.place(info.control).size, 1e-4f) << info.name;
    }
    EXPECT_FLOAT_EQ(loaded.opacity(), 0.45f);

    const TouchLayout floating = TouchLayout::Default(JoystickLayout::Floating);
    // Bad values are handled in two ways. A missing or impossible position goes back to the
    // default, and a missing x leaves the saved y alone. A size or opacity out of range is brought
    // to the nearest limit: opacity -5 becomes kMinOpacity and 900 becomes 1.
    const struct {
        const char* what;
        std::map<std::string, int> changes;  // INT_MIN: the key is gone
        TouchControl control;
        TouchLayout::Place expected;
        float opacity;
    } cases[] = {
        {"a key gone", {{"TouchPunchX", INT_MIN}}, TouchControl::Punch,
         {{floating.place(TouchControl::Punch).at.x, edited.place(TouchControl::Punch).at.y}, 0.095f}, 0.45f},
        {"a centre on the edge", {{"TouchStickY", 0}}, TouchControl::Stick, floating.place(TouchControl::Stick), 0.45f},
        {"a centre miles away", {{"TouchStickX", 2000000}}, TouchControl::Stick, floating.place(TouchControl::Stick),
         0.45f},
        {"a giant and an invisible overlay", {{"TouchJumpSize", 99999}, {"TouchOpacity", -5}}, TouchControl::Jump,
         {floating.place(TouchControl::Jump).at, TouchLayout::MaxSize(TouchControl::Jump)}, TouchLayout::kMinOpacity},
        {"a speck and a glaring overlay", {{"TouchJumpSize", 1}, {"TouchOpacity", 900}}, TouchControl::Jump,
         {floating.place(TouchControl::Jump).at, TouchLayout::MinSize(TouchControl::Jump)}, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row damages its own copy of the good store, so the changes do not add up from row
        // to row.
        auto changed = store;
        for (const auto& [key, value] : c.changes) {
            if (value == INT_MIN) changed.erase(key);
            else changed[key] = value;
        }
        const TouchLayout l = from(changed);
        EXPECT_NEAR(l.place(c.control).at.x, c.expected.at.x, 1e-4f);
        EXPECT_NEAR(l.place(c.control).at.y, c.expected.at.y, 1e-4f);
        EXPECT_NEAR(l.place(c.control).size, c.expected.size, 1e-4f);
        EXPECT_FLOAT_EQ(l.opacity(), c.opacity);
    }
    EXPECT_EQ(from({}), floating) << "nothing saved: the arrangement's own layout";
}

TEST(TouchLayout, ALayoutThatDoesNotFitAnotherScreenGivesWayToTheDefault) {
    // On a wide phone the stick sits just left of the middle and punch just right of it...
    const Vec2 wide(2400, 1080);
    TouchLayout l = TouchLayout::Default(JoystickLayout::Fixed);
    ASSERT_TRUE(l.MoveTo(TouchControl::Stick, Vec2(1000, 700), wide));
    // Both centres are 1000 pixels from their own side, with a unit of 1080. With the tablet's
    // unit of 576 that is about 533 pixels, which puts the stick at 533 and punch at 1024 - 533 =
    // 491: they have crossed over and overlap.
    ASSERT_TRUE(l.MoveTo(TouchControl::Punch, Vec2(1400, 700), wide));
    l.SetOpacity(0.5f);
    EXPECT_EQ(l.On(wide, JoystickLayout::Fixed), l);
    // ...which on a 4:3 tablet, measured from their own edges, would pile them up.
    const Vec2 tablet(1024, 768);
    const TouchLayout placed = l.On(tablet, JoystickLayout::Fixed);
    TouchLayout expected = TouchLayout::Default(JoystickLayout::Fixed);
    // Only the places give way to the default; the chosen opacity is kept.
    expected.SetOpacity(0.5f);
    EXPECT_EQ(placed, expected);
    // A control only hanging over the edge (a hand-edited save) is pulled back whole instead.
    const TouchLayout hanging = TouchLayout::Load(JoystickLayout::Fixed, [](const std::string& key) {
        return key == "TouchStickX" ? std::optional<int>(500) : std::nullopt;
    });
    // On returns an adapted layout and leaves the one it is called on unchanged, so the saved
    // arrangement is still there for the screen it was made on.
    const TouchLayout onPhone = hanging.On(kPhone, JoystickLayout::Fixed);
    ExpectWholeAndApart(onPhone, kPhone);
    EXPECT_NEAR(onPhone.Spot(TouchControl::Stick, kPhone).center.x, 0.15f * 390, 0.01f);
}

// The overlay itself: fingers land where the layout put the controls, and the
// stick's side of the screen goes with the stick.
TEST(TouchLayout, TheOverlayTakesFingersWhereTheLayoutPutTheControls) {
    TouchControls t;
    t.SetScreen(kPhone);
    TouchLayout l = TouchLayout::Default(JoystickLayout::Fixed);
    // A left-handed layout: the buttons to the left, the stick to the right.
    ASSERT_TRUE(l.MoveTo(TouchControl::Stick, Vec2(600, 250), kPhone));
    ASSERT_TRUE(l.MoveTo(TouchControl::Punch, Vec2(60, 330), kPhone));
    l.SetOpacity(0.3f);
    // The overlay takes its opacity, button positions and stick zone from the layout given here,
    // so the layout is edited first and then handed over.
    t.SetTouchLayout(l);
    EXPECT_FLOAT_EQ(t.opacity(), 0.3f);
    EXPECT_TRUE(t.PointerDown(1, Vec2(60, 330)));
    bool punchHeld = false;
    // Z is the key of the punch button; the loop asks whether the finger put down at the new place
    // holds it.
    for (const auto& b : t.buttons()) punchHeld |= b.key == KeyCode::Z && b.held();
    EXPECT_TRUE(punchHeld);
    EXPECT_TRUE(t.InStickZone(Vec2(520, 300))) << "the right side is the stick's now";
    EXPECT_FALSE(t.InStickZone(Vec2(150, 250)));
    ASSERT_TRUE(t.PointerDown(2, t.stick().home + Vec2(t.stick().radius * 0.9f, 0)));
    EXPECT_GT(t.axes().x, 0.5f) << "a fixed stick pushed right of its centre";
    // Moved up into the HUD's band, a fixed stick is still there to be pushed.
    ASSERT_TRUE(l.MoveTo(TouchControl::Stick, Vec2(200, 70), kPhone));
    // Fingers 1 and 2 are still down, and the second holds the stick. They are let go first so
    // that the third can take the stick in its new place.
    t.ReleaseAll();
    t.SetTouchLayout(l);
    EXPECT_TRUE(t.PointerDown(3, t.stick().home));
}

}  // namespace
}  // namespace pulp::test
