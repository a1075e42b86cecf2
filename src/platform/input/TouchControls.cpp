#include "platform/input/TouchControls.h"

#include <algorithm>
#include <cmath>

namespace pulp {
namespace {

constexpr float kDeadZone = 0.18f;

}  // namespace

TouchControls::TouchControls() { SetScreen(screen_); }

void TouchControls::SetScreen(Vec2 size) {
    screen_ = glm::max(size, Vec2(1.0f));
    placed_ = places_.On(screen_, layout_);
    const TouchSpot stick = placed_.Spot(TouchControl::Stick, screen_);
    stick_.radius = stick.radius;
    stick_.home = stick.center;
    if (!stick_.held()) {
        stick_.base = stick_.home;
        stick_.knob = stick_.home;
    }
    std::size_t i = 0;
    for (const TouchControlInfo& info : TouchControlTable()) {
        if (info.key == KeyCode::None) continue;  // the stick, and the pause button (the HUD's)
        Button& b = buttons_[i++];
        const TouchSpot spot = placed_.Spot(info.control, screen_);
        b.key = info.key;
        b.label = info.label;
        b.tint = info.tint;
        b.center = spot.center;
        b.radius = spot.radius;
    }
}

void TouchControls::SetLayout(JoystickLayout layout) {
    if (layout == layout_) return;
    layout_ = layout;
    if (!stick_.held()) stick_.base = stick_.knob = stick_.home;
}

void TouchControls::SetTouchLayout(const TouchLayout& places) {
    if (places == places_) return;
    places_ = places;
    SetScreen(screen_);
}

bool TouchControls::InStickZone(Vec2 p) const {
    // The stick's side of the screen below the HUD; a thumb need not hit the ring itself.
    const bool left = stick_.home.x < screen_.x * 0.5f;
    const bool side = left ? p.x < screen_.x * 0.42f : p.x > screen_.x * 0.58f;
    if (side && p.y > screen_.y * 0.25f) return true;
    // A fixed stick moved up under the HUD is still there to be pushed.
    return layout_ == JoystickLayout::Fixed && glm::distance(p, stick_.home) <= stick_.radius * 1.2f;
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
