#include "platform/sdl/DeviceInput.h"

#include <algorithm>
#include <cmath>

#include "platform/io/Log.h"

namespace pulp {
namespace {

constexpr float kStickDeadZone = 0.25f;

KeyCode ActionKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_z: return KeyCode::Z;
        case SDLK_x: return KeyCode::X;
        case SDLK_c: return KeyCode::C;
        case SDLK_v: return KeyCode::V;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;  // a phone's back key
        case SDLK_p: return KeyCode::P;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        default: return KeyCode::None;
    }
}

float Stick(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    const float v = SDL_GameControllerGetAxis(pad, axis) / 32767.0f;
    if (std::abs(v) < kStickDeadZone) return 0.0f;
    return std::copysign((std::min(std::abs(v), 1.0f) - kStickDeadZone) / (1.0f - kStickDeadZone), v);
}

}  // namespace

DeviceInput::~DeviceInput() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (motor_) SDL_HapticClose(motor_);
}

void DeviceInput::Rumble(float strength, float seconds) {
    strength = std::clamp(strength, 0.0f, 1.0f);
    const Uint32 ms = static_cast<Uint32>(std::clamp(seconds, 0.0f, 2.0f) * 1000.0f);
    if (strength <= 0.0f || ms == 0) return;
    const Uint16 level = static_cast<Uint16>(strength * 0xFFFF);
    for (auto& [id, pad] : pads_) SDL_GameControllerRumble(pad, level, level, ms);
    if (!motorLooked_) {
        // A phone's motor, where there is one; a desktop usually has none.
        motorLooked_ = true;
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
            motor_ = SDL_HapticOpen(0);
            if (motor_ && SDL_HapticRumbleInit(motor_) != 0) {
                SDL_HapticClose(motor_);
                motor_ = nullptr;
            }
        }
    }
    if (motor_) SDL_HapticRumblePlay(motor_, strength, ms);
}

void DeviceInput::ReleaseAll() {
    left_ = right_ = up_ = down_ = false;
    mixer_.Release(InputSource::Keyboard);
    mixer_.Release(InputSource::Gamepad);
}

void DeviceInput::Key(SDL_Keycode key, bool down) {
    // The walking keys hold their letter and the arrow they stand for.
    switch (key) {
        case SDLK_LEFT: left_ = down; break;
        case SDLK_RIGHT: right_ = down; break;
        case SDLK_UP: up_ = down; break;
        case SDLK_DOWN: down_ = down; break;
        case SDLK_a: left_ = down; mixer_.SetKey(InputSource::Keyboard, KeyCode::A, down); break;
        case SDLK_d: right_ = down; mixer_.SetKey(InputSource::Keyboard, KeyCode::D, down); break;
        case SDLK_w: up_ = down; mixer_.SetKey(InputSource::Keyboard, KeyCode::W, down); break;
        case SDLK_s: down_ = down; mixer_.SetKey(InputSource::Keyboard, KeyCode::S, down); break;
        default: {
            const KeyCode code = ActionKey(key);
            if (code != KeyCode::None) mixer_.SetKey(InputSource::Keyboard, code, down);
            return;
        }
    }
    UpdateKeyboardAxes();
}

void DeviceInput::UpdateKeyboardAxes() {
    mixer_.SetKey(InputSource::Keyboard, KeyCode::Left, left_);
    mixer_.SetKey(InputSource::Keyboard, KeyCode::Right, right_);
    mixer_.SetKey(InputSource::Keyboard, KeyCode::Up, up_);
    mixer_.SetKey(InputSource::Keyboard, KeyCode::Down, down_);
    mixer_.SetAxis(InputSource::Keyboard, kAxisHorizontal, static_cast<float>(right_) - static_cast<float>(left_));
    mixer_.SetAxis(InputSource::Keyboard, kAxisVertical, static_cast<float>(up_) - static_cast<float>(down_));
}

void DeviceInput::UpdateGamepad() {
    float x = 0.0f, y = 0.0f;
    bool punch = false, kick = false, grab = false, jump = false, guard = false, power = false, back = false;
    bool cancel = false;  // B: grab in a fight, "back" on a menu
    for (auto& [id, pad] : pads_) {
        const auto button = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad, b) != 0; };
        float px = Stick(pad, SDL_CONTROLLER_AXIS_LEFTX);
        float py = -Stick(pad, SDL_CONTROLLER_AXIS_LEFTY);  // the stick's y runs down
        if (button(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) px = -1.0f;
        if (button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) px = 1.0f;
        if (button(SDL_CONTROLLER_BUTTON_DPAD_UP)) py = 1.0f;
        if (button(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) py = -1.0f;
        if (std::abs(px) > std::abs(x)) x = px;
        if (std::abs(py) > std::abs(y)) y = py;
        punch |= button(SDL_CONTROLLER_BUTTON_X);
        kick |= button(SDL_CONTROLLER_BUTTON_Y);
        grab |= button(SDL_CONTROLLER_BUTTON_B);
        cancel |= button(SDL_CONTROLLER_BUTTON_B);
        jump |= button(SDL_CONTROLLER_BUTTON_A);
        guard |= button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
        power |= button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) || button(SDL_CONTROLLER_BUTTON_BACK);
        back |= button(SDL_CONTROLLER_BUTTON_START);
    }
    const auto src = InputSource::Gamepad;
    mixer_.SetAxis(src, kAxisHorizontal, x);
    mixer_.SetAxis(src, kAxisVertical, y);
    mixer_.SetKey(src, KeyCode::Left, x < -0.5f);
    mixer_.SetKey(src, KeyCode::Right, x > 0.5f);
    mixer_.SetKey(src, KeyCode::Up, y > 0.5f);
    mixer_.SetKey(src, KeyCode::Down, y < -0.5f);
    mixer_.SetKey(src, KeyCode::Z, punch);
    mixer_.SetKey(src, KeyCode::X, kick);
    mixer_.SetKey(src, KeyCode::C, grab);
    mixer_.SetKey(src, KeyCode::Space, jump);
    mixer_.SetKey(src, KeyCode::V, guard);
    mixer_.SetKey(src, KeyCode::P, power);
    mixer_.SetKey(src, KeyCode::Escape, back);
    mixer_.SetKey(src, KeyCode::Backspace, cancel);
}

bool DeviceInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) return true;
            Key(e.key.keysym.sym, e.type == SDL_KEYDOWN);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                if (pads_.contains(id))
                    SDL_GameControllerClose(pad);
                else {
                    pads_[id] = pad;
                    const char* name = SDL_GameControllerName(pad);
                    Log::Info(std::string("gamepad connected: ") + (name ? name : "unnamed"));
                }
            }
            UpdateGamepad();
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                Log::Info("gamepad disconnected");
            }
            UpdateGamepad();
            return true;
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            UpdateGamepad();
            return true;
        default: return false;
    }
}

}  // namespace pulp
