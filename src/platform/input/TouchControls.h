#pragma once
// The on-screen controls of a phone: a joystick on the left and five buttons
// on the right (punch, kick, grab, guard, jump), sized for thumbs, or
// wherever the player's TouchLayout puts them. Every
// finger is tracked on its own, so the player can walk and punch at once.
// This is the logic only (where things are, which finger holds what, what it
// means for the virtual controls); the window draws it and feeds it touches.
#include <array>
#include <string_view>

#include "platform/input/InputMixer.h"
#include "platform/core/Math.h"
#include "platform/input/TouchJoystick.h"
#include "platform/input/TouchLayout.h"

namespace pulp {

class TouchControls {
public:
    struct Button {
        KeyCode key = KeyCode::None;
        std::string_view label;
        Vec3 tint{1.0f};
        Vec2 center{0.0f};
        float radius = 0.0f;
        int pointer = -1;  // the finger holding it, -1 when up
        bool held() const { return pointer >= 0; }
    };
    struct Stick {
        Vec2 home{0.0f};  // where the fixed stick sits, and the floating one rests
        Vec2 base{0.0f};  // where it is now
        Vec2 knob{0.0f};
        float radius = 0.0f;
        int pointer = -1;
        bool held() const { return pointer >= 0; }
    };

    TouchControls();
    // Lays the controls out for a screen of that many pixels.
    void SetScreen(Vec2 size);
    void SetLayout(JoystickLayout layout);
    JoystickLayout layout() const { return layout_; }
    // Where the player put the controls (the game's own layout until then).
    void SetTouchLayout(const TouchLayout& places);
    // That layout as it lies on this screen: the one drawn and touched.
    const TouchLayout& placed() const { return placed_; }
    float opacity() const { return placed_.opacity(); }

    // True when the overlay takes the finger.
    bool PointerDown(int pointer, Vec2 point);
    void PointerMove(int pointer, Vec2 point);
    // True when the finger was the overlay's.
    bool PointerUp(int pointer);
    void ReleaseAll();

    // The stick as axes: x to the right, y up, each -1..1.
    Vec2 axes() const;
    // Writes keys and axes as the touch device.
    void Write(InputMixer& mixer) const;

    const std::array<Button, 5>& buttons() const { return buttons_; }
    const Stick& stick() const { return stick_; }
    Vec2 screen() const { return screen_; }
    // The part of the screen where a finger takes the stick.
    bool InStickZone(Vec2 point) const;

    bool visible = false;  // shown once the player touches the screen (or always when asked)

private:
    void PlaceKnob(Vec2 point);

    Vec2 screen_{1280.0f, 720.0f};
    JoystickLayout layout_ = JoystickLayout::Fixed;
    TouchLayout places_ = TouchLayout::Default(JoystickLayout::Fixed);
    TouchLayout placed_ = places_;
    Stick stick_;
    std::array<Button, 5> buttons_;
};

}  // namespace pulp
