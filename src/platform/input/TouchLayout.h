#pragma once
// Where the player wants each on-screen control: the stick, the five action
// buttons and the level's pause button, each a centre and a size, plus how
// strongly the overlay shows. Everything is in units of the screen's short
// side, measured from the nearer edge, so a layout made on one phone sits
// under the same thumbs on another. The layout only moves where fingers
// land; what each control does never changes.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Enum.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"

namespace pulp {

// Fixed: the stick stays where it is put. Floating: it appears where the thumb lands.
enum class JoystickLayout { Fixed, Floating };

}  // namespace pulp

PULP_ENUM_NAMES(pulp::JoystickLayout, "Fixed", "Floating");

namespace pulp {

enum class TouchControl { Stick, Punch, Kick, Grab, Guard, Jump, Pause };
inline constexpr std::size_t kTouchControlCount = 7;

struct TouchControlInfo {
    TouchControl control;
    std::string_view name;   // in saved keys and object names: "Punch"
    std::string_view label;  // drawn on it: "PUNCH"
    KeyCode key;             // what a finger on it holds (None: the stick, the pause button)
    Vec3 tint;               // a colour each, so a thumb learns the buttons by colour too
};
// In drawing order; indexed by TouchControl.
const std::array<TouchControlInfo, kTouchControlCount>& TouchControlTable();
inline const TouchControlInfo& InfoOf(TouchControl c) { return TouchControlTable()[static_cast<std::size_t>(c)]; }

// A control as it lands on a screen, in pixels. The pause button is a
// square of half-width `radius`; the others are circles.
struct TouchSpot {
    Vec2 center{0.0f};
    float radius = 0.0f;
};

class TouchLayout {
public:
    struct Place {
        // The centre: x from the left edge when positive, from the right when
        // negative; y from the top when positive, from the bottom when negative.
        Vec2 at{0.0f};
        float size = 0.0f;  // the radius (the pause button's half-width)
        bool operator==(const Place&) const = default;
    };

    // The layout the game comes with for that stick arrangement.
    static TouchLayout Default(JoystickLayout arrangement);
    // The sizes a control may take: thumb-sized at the least, never a wall of buttons.
    static float MinSize(TouchControl c);
    static float MaxSize(TouchControl c);
    static constexpr float kMinOpacity = 0.2f;

    // The short side the layout is measured in, for a screen of that many pixels
    // (capped on very tall screens, so controls keep to thumb size).
    static float Unit(Vec2 screen);

    const Place& place(TouchControl c) const { return places_[static_cast<std::size_t>(c)]; }
    TouchSpot Spot(TouchControl c, Vec2 screen) const;
    float opacity() const { return opacity_; }
    void SetOpacity(float opacity);

    // Whether every control lies whole on that screen and clear of every other.
    bool FitsOn(Vec2 screen) const;
    // Puts a control's centre as near `center` (pixels) as it can go while
    // whole on the screen and clear of the others; false (nothing moved)
    // when there is no such place nearby.
    bool MoveTo(TouchControl c, Vec2 center, Vec2 screen);
    // Gives a control a new size (clamped to its limits), sliding it aside if
    // it would then overlap; false (nothing changed) when it cannot fit.
    bool Resize(TouchControl c, float size, Vec2 screen);
    // This layout on that screen, or the default when it does not fit there
    // (a layout made on a wider phone); the opacity stays.
    TouchLayout On(Vec2 screen, JoystickLayout arrangement) const;

    // The saved form: ints under "Touch" keys of the plain store.
    using Values = std::vector<std::pair<std::string, int>>;
    Values Saved() const;
    // Reads what `stored` gives for each key (nullopt: missing or not an int);
    // a missing or unusable value takes the default's, a size or opacity out of
    // range is pulled into it.
    static TouchLayout Load(JoystickLayout arrangement,
                            const std::function<std::optional<int>(const std::string& key)>& stored);

    bool operator==(const TouchLayout&) const = default;

private:
    // Whether `spot`, for control c, lies whole on the screen and clear of every other control.
    bool Clear(TouchControl c, const TouchSpot& spot, Vec2 screen) const;
    // The nearest place to `spot` that is clear, found by sliding it off whatever it overlaps.
    std::optional<Vec2> Settle(TouchControl c, TouchSpot spot, Vec2 screen) const;
    void Set(TouchControl c, const TouchSpot& spot, Vec2 screen);

    std::array<Place, kTouchControlCount> places_{};
    float opacity_ = 1.0f;
};

}  // namespace pulp
