#pragma once
// Keyboard and gamepads into the virtual controls, through the player's
// bindings (platform/core/Bindings.h) for the actions. What stays fixed, so
// every screen can be walked whatever is bound:
//   keyboard: arrows and WASD walk (axes and arrow keys); Return and the
//             keypad's Enter confirm; Escape and Backspace go back in menus
//             (Escape pauses a fight only while it is the pause key); a
//             phone's back key pauses and goes back
//   gamepad:  left stick and d-pad walk; A confirms; B goes back in menus
// Gamepads are followed by their events, so a pad plugged in mid-level works
// at once; pulling out the pad in use taps KeyCode::Pause.
#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Bindings.h"
#include "platform/input/InputMixer.h"

namespace pulp {

class DeviceInput {
public:
    DeviceInput(InputMixer& mixer, Bindings& bindings) : mixer_(mixer), bindings_(bindings) {}
    ~DeviceInput();
    DeviceInput(const DeviceInput&) = delete;
    DeviceInput& operator=(const DeviceInput&) = delete;

    // True when the event was a keyboard or gamepad event.
    bool Handle(const SDL_Event& event);
    // Everything goes up (the window lost focus).
    void ReleaseAll();
    int gamepadCount() const { return static_cast<int>(pads_.size()); }
    // Every gamepad rumbles, and a phone's motor buzzes, at a strength of 0..1.
    void Rumble(float strength, float seconds);
    // A button pressed or a stick or trigger pushed: the player is on the pad.
    static bool IsPadPress(const SDL_Event& event);

private:
    // What one pad holds now, from its events.
    struct Pad {
        std::set<std::string> held;     // buttons by their name in the bindings, "DPAD LEFT", ...
        std::set<std::string> used;     // went down to bind an action: they drive nothing until let go
        float x = 0.0f, y = 0.0f;       // the left stick, dead zone taken off, y up
    };

    void Key(SDL_Keycode key, bool down);
    std::vector<KeyCode> KeyCodes(const std::string& name) const;
    void UpdateKeyboard();
    void PadButton(SDL_JoystickID id, const std::string& name, bool down);
    void PadRemoved(SDL_JoystickID id);
    void UpdateGamepad();
    // Sets the keys `now` as the device's, letting go of those it set before and holds no more.
    void WriteKeys(InputSource source, const std::set<KeyCode>& now, std::set<KeyCode>& before);

    InputMixer& mixer_;
    Bindings& bindings_;
    std::map<std::string, std::vector<KeyCode>> keysDown_;  // each held key and what it drives
    std::set<KeyCode> keyboardKeys_, padKeys_;               // last written to the mixer
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    std::map<SDL_JoystickID, Pad> padStates_;
    SDL_JoystickID padInUse_ = -1;  // the pad pressed last
    SDL_Haptic* motor_ = nullptr;   // the device's own vibration motor, opened when first asked for
    bool motorLooked_ = false;
};

}  // namespace pulp
