/*
 * Turns what the sources write between frames into held keys and their down and up edges. SetKey
 * and Tap only collect into wanted_ and taps_; BeginFrame builds held_ from them and keeps the
 * former held_ as previous_, and the edge queries compare those two sets. Axes skip that step:
 * GetAxis sees a SetAxis at once.
 */
#include "platform/core/Input.h"

#include <array>
#include <charconv>
#include <utility>

namespace pulp {
namespace {
// Order matters where a code has two names: KeyCodeName returns the first match, so KeyCode::Left
// is written as "Left", while "LeftArrow" is still accepted when reading.
constexpr std::array<std::pair<std::string_view, KeyCode>, 21> kNames{{
    {"Left", KeyCode::Left}, {"Right", KeyCode::Right}, {"Up", KeyCode::Up}, {"Down", KeyCode::Down},
    {"Z", KeyCode::Z}, {"X", KeyCode::X}, {"C", KeyCode::C}, {"V", KeyCode::V},
    {"Space", KeyCode::Space}, {"P", KeyCode::P}, {"Escape", KeyCode::Escape}, {"Return", KeyCode::Return},
    {"Backspace", KeyCode::Backspace}, {"A", KeyCode::A}, {"D", KeyCode::D}, {"S", KeyCode::S},
    {"W", KeyCode::W}, {"None", KeyCode::None}, {"LeftArrow", KeyCode::Left}, {"RightArrow", KeyCode::Right},
    {"Pause", KeyCode::Pause},
}};
}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (const auto& [n, code] : kNames)
        if (n == name) return code;
    int value = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
    // The number must fill the whole text, so "12x" is refused, and it must lie in 1..511. A code
    // needs no name here: "300" is accepted, and KeyCodeName gives "300" back.
    if (ec == std::errc() && end == name.data() + name.size() && value > 0 && value < 512)
        return static_cast<KeyCode>(value);
    return std::nullopt;
}

std::string KeyCodeName(KeyCode code) {
    for (const auto& [n, c] : kNames)
        if (c == code) return std::string(n);
    return std::to_string(static_cast<int>(code));
}

float Input::GetAxis(std::string_view axis) const {
    const auto it = axes_.find(axis);
    return it == axes_.end() ? 0.0f : it->second;
}

bool Input::GetKey(KeyCode key) const { return held_.contains(key); }
bool Input::GetKeyDown(KeyCode key) const { return held_.contains(key) && !previous_.contains(key); }
bool Input::GetAnyKeyDown() const {
    for (KeyCode key : held_)
        if (!previous_.contains(key)) return true;
    return false;
}
bool Input::GetKeyUp(KeyCode key) const { return !held_.contains(key) && previous_.contains(key); }

void Input::SetAxis(std::string_view axis, float value) {
    if (value > 1.0f) value = 1.0f;
    if (value < -1.0f) value = -1.0f;
    axes_.insert_or_assign(std::string(axis), value);
}

void Input::SetKey(KeyCode key, bool held) {
    if (held)
        wanted_.insert(key);
    else
        wanted_.erase(key);
}

void Input::Tap(KeyCode key) { taps_.insert(key); }

void Input::ReleaseAll() {
    wanted_.clear();
    taps_.clear();
    // Axes drop to zero at once, but held_ is left alone, so held keys show their up edge after
    // the next BeginFrame.
    for (auto& [name, value] : axes_) value = 0.0f;
}

void Input::Restore(const std::set<KeyCode>& held, const std::map<std::string, float, std::less<>>& axes) {
    held_ = held;
    axes_ = axes;
    // Nothing a live source wrote may leak into the next frame.
    wanted_.clear();
    taps_.clear();
    tappedLastFrame_.clear();
}

// A lone Tap of Z, traced: the next call puts Z in held_ but not in previous_, so GetKeyDown is
// true. The call after that starts from wanted_, which lacks Z, so GetKeyUp is true.
void Input::BeginFrame() {
    previous_ = std::move(held_);
    held_ = wanted_;
    // A key tapped last frame must be seen going up before it can go down again.
    for (KeyCode k : tappedLastFrame_)
        if (!wanted_.contains(k)) held_.erase(k);
    tappedLastFrame_.clear();
    for (KeyCode k : taps_) {
        if (previous_.contains(k) && !wanted_.contains(k)) continue;  // still up-edge pending
        held_.insert(k);
        tappedLastFrame_.insert(k);
    }
    taps_.clear();
}

}  // namespace pulp
