#pragma once
// Keyboard and gamepads into the virtual controls.
//   keyboard: arrows and WASD walk (axes and arrow keys), Z punch, X kick,
//             C grab, V guard, Space jump, Escape back, P power-up
//   gamepad:  left stick and d-pad walk; X/Y/B/A (west, north, east, south)
//             punch, kick, grab, jump; left shoulder guard; right shoulder
//             power-up; Start back; Back power-up
#include <SDL.h>

#include <map>

#include "platform/input/InputMixer.h"

namespace pulp {

class DeviceInput {
public:
    explicit DeviceInput(InputMixer& mixer) : mixer_(mixer) {}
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

private:
    void Key(SDL_Keycode key, bool down);
    void UpdateKeyboardAxes();
    void UpdateGamepad();

    InputMixer& mixer_;
    bool left_ = false, right_ = false, up_ = false, down_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    SDL_Haptic* motor_ = nullptr;  // the device's own vibration motor, opened when first asked for
    bool motorLooked_ = false;
};

}  // namespace pulp
