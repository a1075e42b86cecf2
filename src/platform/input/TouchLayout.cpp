#include "platform/input/TouchLayout.h"

#include <algorithm>
#include <cmath>

namespace pulp {
namespace {

// Controls keep this much of the short side between them, so two thumbs never
// land on the edge of both at once.
constexpr float kGap = 0.01f;
// Saved places and sizes are ten-thousandths of the short side (a tenth of
// a pixel on any phone); the opacity is a percentage.
constexpr float kPlaceScale = 10000.0f;
constexpr float kOpacityScale = 100.0f;
// A saved centre further than this from its edge is nonsense, not a layout.
constexpr int kFarthestPlace = 40000;

using Places = std::array<TouchLayout::Place, kTouchControlCount>;

// Punch and kick are the big ones under the thumb's resting place; jump,
// guard and grab sit around them, a short reach away. The pause button sits
// top right, below the orange count.
constexpr Places kDefaultPlaces{{
    {{0.27f, -0.27f}, 0.15f},
    {{-0.36f, -0.16f}, 0.095f},
    {{-0.15f, -0.30f}, 0.095f},
    {{-0.58f, -0.13f}, 0.075f},
    {{-0.37f, -0.42f}, 0.075f},
    {{-0.14f, -0.56f}, 0.075f},
    {{-62.0f / 720.0f, 146.0f / 720.0f}, 42.0f / 720.0f},
}};

float Axis(float at, float edge, float u) { return at >= 0.0f ? at * u : edge + at * u; }
// Measured from whichever edge is nearer.
float FromEdge(float pixels, float edge, float u) { return (pixels <= edge * 0.5f ? pixels : pixels - edge) / u; }

bool IsSquare(TouchControl c) { return c == TouchControl::Pause; }

// How far apart two spots are beyond touching (negative when they overlap).
float Clearance(TouchControl a, const TouchSpot& sa, TouchControl b, const TouchSpot& sb) {
    if (IsSquare(a)) return Clearance(b, sb, a, sa);
    if (IsSquare(b)) {
        const Vec2 nearest = glm::clamp(sa.center, sb.center - Vec2(sb.radius), sb.center + Vec2(sb.radius));
        return glm::distance(sa.center, nearest) - sa.radius;
    }
    return glm::distance(sa.center, sb.center) - sa.radius - sb.radius;
}

// The way out of another spot for `moving`: straight away from its centre.
Vec2 AwayFrom(const TouchSpot& moving, const TouchSpot& other) {
    Vec2 d = moving.center - other.center;
    if (glm::length(d) < 1e-4f) d = Vec2(-1.0f, 0.0f);  // dead centre: out towards the middle of the screen
    return glm::normalize(d);
}

}  // namespace

const std::array<TouchControlInfo, kTouchControlCount>& TouchControlTable() {
    static const std::array<TouchControlInfo, kTouchControlCount> table{{
        {TouchControl::Stick, "Stick", "", KeyCode::None, {1.0f, 1.0f, 1.0f}},
        {TouchControl::Punch, "Punch", "PUNCH", KeyCode::Z, {1.00f, 0.42f, 0.32f}},
        {TouchControl::Kick, "Kick", "KICK", KeyCode::X, {1.00f, 0.72f, 0.25f}},
        {TouchControl::Grab, "Grab", "GRAB", KeyCode::C, {0.80f, 0.55f, 1.00f}},
        {TouchControl::Guard, "Guard", "GUARD", KeyCode::V, {0.40f, 0.70f, 1.00f}},
        {TouchControl::Jump, "Jump", "JUMP", KeyCode::Space, {0.45f, 0.90f, 0.45f}},
        {TouchControl::Pause, "Pause", "II", KeyCode::None, {1.0f, 1.0f, 1.0f}},
    }};
    return table;
}

TouchLayout TouchLayout::Default(JoystickLayout arrangement) {
    TouchLayout layout;
    layout.places_ = kDefaultPlaces;
    // A floating stick is only a hint of where to put the thumb until it
    // lands: it rests a little in from the corner, where thumbs come down.
    if (arrangement == JoystickLayout::Floating) layout.places_[0].at = Vec2(0.32f, -0.32f);
    return layout;
}

float TouchLayout::MinSize(TouchControl c) { return kDefaultPlaces[static_cast<std::size_t>(c)].size * 0.75f; }
float TouchLayout::MaxSize(TouchControl c) { return kDefaultPlaces[static_cast<std::size_t>(c)].size * 1.5f; }

float TouchLayout::Unit(Vec2 screen) { return std::max(1.0f, std::min(screen.y, screen.x * 0.5625f)); }

void TouchLayout::SetOpacity(float opacity) {
    opacity_ = std::isfinite(opacity) ? std::clamp(opacity, kMinOpacity, 1.0f) : 1.0f;
}

TouchSpot TouchLayout::Spot(TouchControl c, Vec2 screen) const {
    const float u = Unit(screen);
    const Place& p = place(c);
    return {Vec2(Axis(p.at.x, screen.x, u), Axis(p.at.y, screen.y, u)), p.size * u};
}

void TouchLayout::Set(TouchControl c, const TouchSpot& spot, Vec2 screen) {
    const float u = Unit(screen);
    places_[static_cast<std::size_t>(c)] = {
        Vec2(FromEdge(spot.center.x, screen.x, u), FromEdge(spot.center.y, screen.y, u)), spot.radius / u};
}

bool TouchLayout::Clear(TouchControl c, const TouchSpot& spot, Vec2 screen) const {
    const Vec2 r(spot.radius);
    if (glm::any(glm::lessThan(spot.center, r)) || glm::any(glm::greaterThan(spot.center, screen - r))) return false;
    const float gap = kGap * Unit(screen);
    for (const TouchControlInfo& other : TouchControlTable())
        if (other.control != c && Clearance(c, spot, other.control, Spot(other.control, screen)) < gap - 1e-3f)
            return false;
    return true;
}

std::optional<Vec2> TouchLayout::Settle(TouchControl c, TouchSpot spot, Vec2 screen) const {
    const float u = Unit(screen);
    const float gap = kGap * u;
    const auto onScreen = [&](Vec2 p) {
        return glm::clamp(p, Vec2(spot.radius), glm::max(screen - Vec2(spot.radius), Vec2(spot.radius)));
    };
    const Vec2 wanted = onScreen(spot.center);
    spot.center = wanted;
    // Slide off each control it overlaps, then back onto the screen: against
    // one or two neighbours this settles it touching them, as a finger expects.
    for (int round = 0; round < 8; ++round) {
        if (Clear(c, spot, screen)) return spot.center;
        for (const TouchControlInfo& other : TouchControlTable()) {
            if (other.control == c) continue;
            const TouchSpot o = Spot(other.control, screen);
            const float overlap = gap - Clearance(c, spot, other.control, o);
            if (overlap > 0.0f) spot.center += AwayFrom(spot, o) * (overlap + 0.5f);
        }
        spot.center = onScreen(spot.center);
    }
    // Wedged in a crowd or a corner: the nearest clear place, looked for in
    // rings around where it was wanted.
    constexpr int kAngles = 32;
    const float step = 0.02f * u;
    const float farthest = glm::length(screen);
    for (float ring = step; ring <= farthest; ring += step) {
        std::optional<Vec2> best;
        for (int a = 0; a < kAngles; ++a) {
            const float angle = 6.2831853f * a / kAngles;
            spot.center = onScreen(wanted + ring * Vec2(Cos(angle), Sin(angle)));
            if (Clear(c, spot, screen) && (!best || glm::distance(spot.center, wanted) < glm::distance(*best, wanted)))
                best = spot.center;
        }
        if (best) return best;
    }
    return std::nullopt;
}

bool TouchLayout::FitsOn(Vec2 screen) const {
    for (const TouchControlInfo& info : TouchControlTable())
        if (!Clear(info.control, Spot(info.control, screen), screen)) return false;
    return true;
}

bool TouchLayout::MoveTo(TouchControl c, Vec2 center, Vec2 screen) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y)) return false;
    const std::optional<Vec2> at = Settle(c, {center, Spot(c, screen).radius}, screen);
    if (!at) return false;
    Set(c, {*at, Spot(c, screen).radius}, screen);
    return true;
}

bool TouchLayout::Resize(TouchControl c, float size, Vec2 screen) {
    if (!std::isfinite(size)) return false;
    size = std::clamp(size, MinSize(c), MaxSize(c));
    const TouchSpot now = Spot(c, screen);
    const float u = Unit(screen);
    const auto tryAt = [&](float s) { return Settle(c, {now.center, s * u}, screen); };
    if (const auto at = tryAt(size)) {
        Set(c, {*at, size * u}, screen);
        return true;
    }
    // No room at that size: the largest step towards it that fits.
    float fits = place(c).size, wanted = size;
    std::optional<Vec2> best;
    for (int i = 0; i < 8; ++i) {
        const float mid = (fits + wanted) * 0.5f;
        if (const auto at = tryAt(mid)) {
            fits = mid;
            best = at;
        } else {
            wanted = mid;
        }
    }
    if (!best) return false;
    Set(c, {*best, fits * u}, screen);
    return true;
}

TouchLayout TouchLayout::On(Vec2 screen, JoystickLayout arrangement) const {
    TouchLayout placed = *this;
    // Pulled whole onto the screen where it hangs over an edge (a hand-edited
    // save), measured from the same edges as before...
    const float u = Unit(screen);
    for (const TouchControlInfo& info : TouchControlTable()) {
        const TouchSpot s = placed.Spot(info.control, screen);
        const Vec2 inside = glm::clamp(s.center, Vec2(s.radius), glm::max(screen - Vec2(s.radius), Vec2(s.radius)));
        if (inside == s.center) continue;
        Place& p = placed.places_[static_cast<std::size_t>(info.control)];
        p.at = Vec2(p.at.x >= 0.0f ? inside.x / u : (inside.x - screen.x) / u,
                    p.at.y >= 0.0f ? inside.y / u : (inside.y - screen.y) / u);
    }
    if (placed.FitsOn(screen)) return placed;
    // ...unless that piles controls on each other: then the game's own layout.
    TouchLayout fallback = Default(arrangement);
    fallback.opacity_ = opacity_;
    return fallback;
}

TouchLayout::Values TouchLayout::Saved() const {
    Values values;
    for (const TouchControlInfo& info : TouchControlTable()) {
        const std::string key = "Touch" + std::string(info.name);
        const Place& p = place(info.control);
        values.emplace_back(key + "X", static_cast<int>(std::lround(p.at.x * kPlaceScale)));
        values.emplace_back(key + "Y", static_cast<int>(std::lround(p.at.y * kPlaceScale)));
        values.emplace_back(key + "Size", static_cast<int>(std::lround(p.size * kPlaceScale)));
    }
    values.emplace_back("TouchOpacity", static_cast<int>(std::lround(opacity_ * kOpacityScale)));
    return values;
}

TouchLayout TouchLayout::Load(JoystickLayout arrangement,
                              const std::function<std::optional<int>(const std::string& key)>& stored) {
    TouchLayout layout = Default(arrangement);
    // A centre on an edge (0) or absurdly far from it says nothing of where a thumb goes.
    const auto place = [&](const std::string& key, float& value) {
        if (const auto v = stored(key); v && *v != 0 && std::abs(*v) <= kFarthestPlace) value = *v / kPlaceScale;
    };
    for (const TouchControlInfo& info : TouchControlTable()) {
        const std::string key = "Touch" + std::string(info.name);
        Place& p = layout.places_[static_cast<std::size_t>(info.control)];
        place(key + "X", p.at.x);
        place(key + "Y", p.at.y);
        if (const auto v = stored(key + "Size"))
            p.size = std::clamp(*v / kPlaceScale, MinSize(info.control), MaxSize(info.control));
    }
    if (const auto v = stored("TouchOpacity")) layout.SetOpacity(*v / kOpacityScale);
    return layout;
}

}  // namespace pulp
