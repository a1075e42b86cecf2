#pragma once
// Several devices feed the virtual controls at once (keyboard, gamepad, the
// touch overlay). Each writes its own state here; once per frame the mixer
// hands the combination to Input: a key is held while any device holds it, an
// axis takes the device pushing it furthest. Letting go on one device then
// never cancels a key still held on another.
#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/Input.h"

namespace pulp {

enum class InputSource { Keyboard, Gamepad, Touch };

class InputMixer {
public:
    void SetKey(InputSource source, KeyCode key, bool held);
    void SetAxis(InputSource source, std::string_view axis, float value);
    // Everything the device holds goes up (it was unplugged, the window lost focus).
    void Release(InputSource source);
    bool Held(InputSource source, KeyCode key) const;
    float Axis(InputSource source, std::string_view axis) const;

    // Writes the combined state into the virtual controls; call before each frame.
    void Apply(Input& input);

private:
    static constexpr std::size_t kSources = 3;
    struct Device {
        std::set<KeyCode> held;
        std::map<std::string, float, std::less<>> axes;
    };
    std::array<Device, kSources> devices_;
    std::set<KeyCode> pressedSinceApply_;  // down at some point since the last Apply
    std::set<KeyCode> applied_;            // what Input was last told is held
    std::set<std::string, std::less<>> axisNames_;
};

}  // namespace pulp
