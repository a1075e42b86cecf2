/*
 * Puts fingers on the touch overlay and checks what comes out at each stage. PointerDown,
 * PointerMove and PointerUp change the stick and buttons of TouchControls, Write passes their
 * state to an InputMixer, Apply merges it with the other devices into an Input, and BeginFrame
 * turns that into the held, pressed and released state of one frame. The screen size has to be set
 * first, because the tests aim their fingers at the positions worked out from it. The last test
 * picks the stick's layout from the joystick component that is active in a scene.
 */
#include <gtest/gtest.h>

#include "platform/core/Input.h"
#include "platform/input/InputMixer.h"
#include "platform/core/Object.h"
#include "platform/input/TouchControls.h"
#include "platform/input/TouchJoystick.h"
#include "TestScene.h"

namespace pulp::test {
namespace {

// Returns a reference into the overlay's own list, so it must not outlive the overlay. A missing
// key throws and fails the test instead of handing back a wrong button.
const TouchControls::Button& ButtonFor(const TouchControls& t, KeyCode key) {
    for (const auto& b : t.buttons())
        if (b.key == key) return b;
    throw std::runtime_error("no button");
}

TEST(TouchControls, TheStickReadsAsAxesWithUpPositiveAndADeadZone) {
    TouchControls t;
    t.SetScreen(Vec2(1280, 720));
    const Vec2 home = t.stick().home;
    const float r = t.stick().radius;
    ASSERT_TRUE(t.PointerDown(1, home));
    EXPECT_EQ(t.axes(), Vec2(0.0f));
    // A tenth of the radius is inside the dead zone, and the result is exactly zero rather than
    // merely small.
    t.PointerMove(1, home + Vec2(r * 0.1f, 0));
    EXPECT_EQ(t.axes(), Vec2(0.0f)) << "a resting thumb does not walk";
    t.PointerMove(1, home + Vec2(r, 0));
    EXPECT_NEAR(t.axes().x, 1.0f, 1e-5f);
    // Screen y grows downwards, so moving up is a negative offset, while the axis counts up as
    // positive. Three radii are cut back to a full push of 1.
    t.PointerMove(1, home + Vec2(0, -3 * r));  // far past the ring, towards the top of the screen
    EXPECT_NEAR(t.axes().x, 0.0f, 1e-5f);
    EXPECT_NEAR(t.axes().y, 1.0f, 1e-5f);
    EXPECT_TRUE(t.PointerUp(1));
    EXPECT_EQ(t.axes(), Vec2(0.0f));
    EXPECT_EQ(t.stick().knob, home);
}

TEST(TouchControls, FixedAndFloatingLayoutsPlaceTheStickDifferently) {
    TouchControls t;
    t.SetScreen(Vec2(1280, 720));
    // A point to the right of and above the resting place, still within the stick's zone, so the
    // two layouts must react differently to the same touch.
    const Vec2 landing = t.stick().home + Vec2(150, -100);
    ASSERT_TRUE(t.InStickZone(landing));
    const struct {
        JoystickLayout layout;
        bool movesToThumb;
    } cases[] = {{JoystickLayout::Fixed, false}, {JoystickLayout::Floating, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.layout));
        t.SetLayout(c.layout);
        ASSERT_TRUE(t.PointerDown(7, landing));
        if (c.movesToThumb) {
            EXPECT_EQ(t.stick().base, landing);
            EXPECT_EQ(t.axes(), Vec2(0.0f)) << "the stick starts centred under the thumb";
        } else {
            EXPECT_EQ(t.stick().base, t.stick().home);
            EXPECT_GT(t.axes().x, 0.5f) << "landing right of a fixed stick already pushes right";
        }
        t.PointerUp(7);
        // Lifting the finger brings a floating stick home too; the next row reuses the same
        // overlay and relies on that.
        EXPECT_EQ(t.stick().base, t.stick().home);
    }
    // The right half of the screen is not the stick's, whatever the layout.
    EXPECT_FALSE(t.PointerDown(8, Vec2(900, 100)));
}

TEST(TouchControls, ButtonsAreThumbSizedOnEveryScreenAndDoNotOverlap) {
    for (Vec2 screen : {Vec2(1280, 720), Vec2(2400, 1080), Vec2(1024, 768)}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        TouchControls t;
        t.SetScreen(screen);
        const float shortSide = std::min(screen.x, screen.y);
        for (const auto& a : t.buttons()) {
            // On screens narrower than 16:9 the width sets the measure: 1024x768 gives 1024 *
            // 0.5625 = 576 instead of 768, so a button must be at least 69.12 pixels across.
            EXPECT_GE(a.radius * 2, 0.12f * std::min(shortSide, screen.x * 0.5625f)) << a.label;
            EXPECT_LE(a.center.x + a.radius, screen.x);
            EXPECT_LE(a.center.y + a.radius, screen.y);
            EXPECT_FALSE(t.InStickZone(a.center)) << a.label;
            for (const auto& b : t.buttons())
                if (&a != &b) EXPECT_GT(glm::distance(a.center, b.center), a.radius + b.radius) << a.label << b.label;
        }
    }
}

// The whole path from fingers to the game's controls, with the keyboard live beside it.
TEST(TouchControls, FingersAndKeysReachTheVirtualControlsTogether) {
    TouchControls t;
    t.SetScreen(Vec2(1280, 720));
    InputMixer mixer;
    Input input;
    // One game frame in the order the parts need: the overlay reports, the mixer merges, and the
    // input then takes over the result and works out what was pressed or released.
    auto frame = [&] {
        t.Write(mixer);
        mixer.Apply(input);
        input.BeginFrame();
    };
    const auto& punch = ButtonFor(t, KeyCode::Z);
    // Walk left with one thumb and punch with the other.
    t.PointerDown(1, t.stick().home);
    t.PointerMove(1, t.stick().home - Vec2(t.stick().radius, 0));
    t.PointerDown(2, punch.center);
    frame();
    EXPECT_NEAR(input.GetAxis(kAxisHorizontal), -1.0f, 1e-5f);
    // A stick pushed far enough also counts as the matching arrow key, so code that asks for keys
    // works with it.
    EXPECT_TRUE(input.GetKey(KeyCode::Left));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Z));
    // The keyboard holds punch too; letting go of the screen keeps it held.
    mixer.SetKey(InputSource::Keyboard, KeyCode::Z, true);
    t.PointerUp(2);
    frame();
    EXPECT_TRUE(input.GetKey(KeyCode::Z));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Z));
    mixer.SetKey(InputSource::Keyboard, KeyCode::Z, false);
    frame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Z));
    // The axis takes whichever device pushes furthest.
    mixer.SetAxis(InputSource::Gamepad, kAxisHorizontal, 0.4f);
    frame();
    EXPECT_NEAR(input.GetAxis(kAxisHorizontal), -1.0f, 1e-5f);
    t.PointerUp(1);
    frame();
    EXPECT_NEAR(input.GetAxis(kAxisHorizontal), 0.4f, 1e-5f);
}

TEST(TouchControls, ATapShorterThanAFrameStillPresses) {
    TouchControls t;
    t.SetScreen(Vec2(1280, 720));
    InputMixer mixer;
    Input input;
    const auto& jump = ButtonFor(t, KeyCode::Space);
    // Down and up between two frames, each written as it happens.
    t.PointerDown(3, jump.center);
    // Each change is written at once, before the single Apply. The mixer must remember the press
    // although the release has already arrived, or the tap would be lost.
    t.Write(mixer);
    t.PointerUp(3);
    t.Write(mixer);
    mixer.Apply(input);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    // Applied again with nothing new written: the remembered press lasts for one frame only.
    mixer.Apply(input);
    input.BeginFrame();
    EXPECT_FALSE(input.GetKey(KeyCode::Space));
}

class JoystickLayoutTest : public EngineTest {};

TEST_F(JoystickLayoutTest, TheActiveArrangementChoosesTheLayout) {
    // With no joystick component in the scene the answer is Fixed.
    EXPECT_EQ(ActiveJoystickLayout(scene()), JoystickLayout::Fixed);
    Object* fixed = scene().CreateObject("Fixed");
    fixed->AddComponent<TouchJoystick>()->layout = JoystickLayout::Fixed;
    Object* floating = scene().CreateObject("Floating");
    floating->AddComponent<TouchJoystick>()->layout = JoystickLayout::Floating;
    // Both components still exist; the one on the inactive object is passed over.
    fixed->SetActive(false);
    EXPECT_EQ(ActiveJoystickLayout(scene()), JoystickLayout::Floating);
    floating->SetActive(false);
    fixed->SetActive(true);
    EXPECT_EQ(ActiveJoystickLayout(scene()), JoystickLayout::Fixed);
}

}  // namespace
}  // namespace pulp::test
