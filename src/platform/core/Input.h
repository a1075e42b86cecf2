#pragma once
// The virtual controls: named axes and keys by code, each held / pressed this
// frame / released this frame. Every source (keyboard, gamepad, touch overlay,
// script, bot) writes into the same controls; the engine turns the writes of a
// frame into edges once, at the start of the frame.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace pulp {

// Key codes as the game uses them.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Return = 13,
    // Pauses a fight and never resumes one: a gamepad in use was pulled out.
    Pause = 19,
    Escape = 27,
    Space = 32,
    A = 97, C = 99, D = 100, P = 112, S = 115, V = 118, W = 119, X = 120, Z = 122,
    Up = 273,
    Down = 274,
    Right = 275,
    Left = 276,
};

// "Z", "Space", "Left" or a decimal code ("122"); nullopt for anything else.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
std::string KeyCodeName(KeyCode code);

inline constexpr std::string_view kAxisHorizontal = "Keyboard Left-Right";
inline constexpr std::string_view kAxisVertical = "Keyboard Up-Down";

class Input {
public:
    // ---- read by the game ----
    float GetAxis(std::string_view axis) const;
    bool GetKey(KeyCode key) const;      // held
    bool GetKeyDown(KeyCode key) const;  // went down this frame
    bool GetKeyUp(KeyCode key) const;    // went up this frame
    bool GetAnyKeyDown() const;          // some key went down this frame

    // ---- written by sources ----
    void SetAxis(std::string_view axis, float value);
    void SetKey(KeyCode key, bool held);
    // Down for exactly one frame, even if the source lets go before the frame
    // starts (a tap shorter than a frame still counts).
    void Tap(KeyCode key);
    void ReleaseAll();

    // Called by the engine at the start of each frame.
    void BeginFrame();

    // ---- recorded runs ----
    // What the game reads this frame: the keys held and the axes.
    const std::set<KeyCode>& held() const { return held_; }
    const std::map<std::string, float, std::less<>>& axes() const { return axes_; }
    // Replaces this frame's state with a recorded one, after BeginFrame: the
    // edges come out as they did, since the last frame was put back the same way.
    void Restore(const std::set<KeyCode>& held, const std::map<std::string, float, std::less<>>& axes);

private:
    std::map<std::string, float, std::less<>> axes_;
    std::set<KeyCode> wanted_;    // what sources hold now
    std::set<KeyCode> taps_;      // taps since the last frame
    std::set<KeyCode> held_;      // this frame's state
    std::set<KeyCode> previous_;  // last frame's state
    std::set<KeyCode> tappedLastFrame_;
};

}  // namespace pulp
