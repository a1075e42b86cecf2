#include "platform/input/TouchControls.h"

#include <algorithm>
#include <cmath>

namespace pulp {
namespace {

constexpr float kDeadZone = 0.18f;

struct ButtonPlace {
    KeyCode key;
    std::string_view label;
    Vec2 fromCorner;  // offset from the bottom-right corner, in units of the screen's short side
    float radius;     // same units
};
// Punch and kick are the big ones under the thumb's resting place; jump,
// guard and grab sit around them, a short reach away.
constexpr std::array<ButtonPlace, 5> kButtons{{
    {KeyCode::Z, "PUNCH", {-0.36f, -0.16f}, 0.095f},
    {KeyCode::X, "KICK", {-0.15f, -0.30f}, 0.095f},
    {KeyCode::Space, "JUMP", {-0.14f, -0.56f}, 0.075f},
    {KeyCode::V, "GUARD", {-0.37f, -0.42f}, 0.075f},
    {KeyCode::C, "GRAB", {-0.58f, -0.13f}, 0.075f},
}};

}  // namespace

TouchControls::TouchControls() { SetScreen(screen_); }

void TouchControls::SetScreen(Vec2 size) {
    screen_ = glm::max(size, Vec2(1.0f));
    // Thumbs do not grow with the screen's width: size everything by the short side.
    const float u = std::min(screen_.y, screen_.x * 0.5625f);
    stick_.radius = 0.15f * u;
    stick_.home = Vec2(0.27f * u, screen_.y - 0.27f * u);
    if (!stick_.held()) {
        stick_.base = stick_.home;
        stick_.knob = stick_.home;
    }
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        Button& b = buttons_[i];
        b.key = kButtons[i].key;
        b.label = kButtons[i].label;
        b.center = screen_ + kButtons[i].fromCorner * u;
        b.radius = kButtons[i].radius * u;
    }
}

void TouchControls::SetLayout(JoystickLayout layout) {
    if (layout == layout_) return;
    layout_ = layout;
    if (!stick_.held()) stick_.base = stick_.knob = stick_.home;
}

bool TouchControls::InStickZone(Vec2 p) const {
    // The left part of the screen below the HUD; a thumb need not hit the ring itself.
    return p.x < screen_.x * 0.42f && p.y > screen_.y * 0.25f;
}

bool TouchControls::PointerDown(int pointer, Vec2 p) {
    // Buttons first: the nearest one whose (slightly generous) circle holds the finger.
    Button* best = nullptr;
    float bestDistance = 0.0f;
    for (Button& b : buttons_) {
        const float d = glm::distance(p, b.center);
        if (d <= b.radius * 1.2f && (!best || d < bestDistance)) {
            best = &b;
            bestDistance = d;
        }
    }
    if (best) {
        if (!best->held()) best->pointer = pointer;
        return true;
    }
    if (!stick_.held() && InStickZone(p)) {
        stick_.pointer = pointer;
        if (layout_ == JoystickLayout::Floating) {
            // The ring appears under the thumb, kept whole on the screen.
            stick_.base = glm::clamp(p, Vec2(stick_.radius), screen_ - Vec2(stick_.radius));
        } else {
            stick_.base = stick_.home;
        }
        PlaceKnob(p);
        return true;
    }
    return false;
}

void TouchControls::PointerMove(int pointer, Vec2 p) {
    if (stick_.pointer == pointer) PlaceKnob(p);
}

bool TouchControls::PointerUp(int pointer) {
    bool mine = false;
    for (Button& b : buttons_)
        if (b.pointer == pointer) {
            b.pointer = -1;
            mine = true;
        }
    if (stick_.pointer == pointer) {
        stick_.pointer = -1;
        stick_.base = stick_.knob = stick_.home;
        mine = true;
    }
    return mine;
}

void TouchControls::ReleaseAll() {
    for (Button& b : buttons_) b.pointer = -1;
    stick_.pointer = -1;
    stick_.base = stick_.knob = stick_.home;
}

void TouchControls::PlaceKnob(Vec2 p) {
    Vec2 d = p - stick_.base;
    const float len = glm::length(d);
    if (len > stick_.radius) d *= stick_.radius / len;
    stick_.knob = stick_.base + d;
}

Vec2 TouchControls::axes() const {
    if (!stick_.held() || stick_.radius <= 0.0f) return Vec2(0.0f);
    Vec2 d = (stick_.knob - stick_.base) / stick_.radius;
    const float len = glm::length(d);
    if (len < kDeadZone) return Vec2(0.0f);
    // Rescale past the dead zone so a small push still starts slowly.
    d *= (std::min(len, 1.0f) - kDeadZone) / (1.0f - kDeadZone) / len;
    return Vec2(d.x, -d.y);  // screen y runs down; the up axis runs up
}

void TouchControls::Write(InputMixer& mixer) const {
    const Vec2 a = axes();
    mixer.SetAxis(InputSource::Touch, kAxisHorizontal, a.x);
    mixer.SetAxis(InputSource::Touch, kAxisVertical, a.y);
    // The stick also holds the arrow keys, as the keyboard's arrows do.
    constexpr float kKeyThreshold = 0.5f;
    mixer.SetKey(InputSource::Touch, KeyCode::Left, a.x < -kKeyThreshold);
    mixer.SetKey(InputSource::Touch, KeyCode::Right, a.x > kKeyThreshold);
    mixer.SetKey(InputSource::Touch, KeyCode::Up, a.y > kKeyThreshold);
    mixer.SetKey(InputSource::Touch, KeyCode::Down, a.y < -kKeyThreshold);
    for (const Button& b : buttons_) mixer.SetKey(InputSource::Touch, b.key, b.held());
}

}  // namespace pulp
