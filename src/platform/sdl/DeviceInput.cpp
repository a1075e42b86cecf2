/*
 * Turns SDL keyboard and gamepad events into key codes and axes on the mixer, with one source for
 * each kind of device. `Handle` sorts the events; presses are first offered to the bindings, which
 * may take them, and the rest is kept as held state. `UpdateKeyboard` and `UpdateGamepad` then
 * rebuild the full set of keys from that state, and `WriteKeys` sends it against the last set
 * sent. State must therefore change before its update runs, or the mixer keeps the old keys.
 */
#include "platform/sdl/DeviceInput.h"

#include <algorithm>
#include <cmath>

#include "platform/io/Log.h"

namespace pulp {
namespace {

constexpr float kStickDeadZone = 0.25f;

// Keys whose meaning no binding changes: walking, and confirming and going back in menus.
struct FixedKey {
    std::string_view name;
    std::vector<KeyCode> keys;
};
// The names must be spelled as SDL_GetKeyName returns them, since `KeyCodes` compares them as
// text.
const FixedKey kFixedMeanings[] = {
    // The walking letters hold their letter and the arrow they stand for.
    {"Left", {KeyCode::Left}},   {"Right", {KeyCode::Right}},     {"Up", {KeyCode::Up}},
    {"Down", {KeyCode::Down}},   {"A", {KeyCode::A, KeyCode::Left}}, {"D", {KeyCode::D, KeyCode::Right}},
    {"W", {KeyCode::W, KeyCode::Up}}, {"S", {KeyCode::S, KeyCode::Down}}, {"Return", {KeyCode::Return}},
    {"Keypad Enter", {KeyCode::Return}}, {"Backspace", {KeyCode::Backspace}}, {"Escape", {KeyCode::Backspace}},
    {"AC Back", {KeyCode::Escape}},  // a phone's back key
};

// A button by its name in the bindings; the d-pad walks, so it keeps names of its own.
std::string PadButtonName(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "A";
        case SDL_CONTROLLER_BUTTON_B: return "B";
        case SDL_CONTROLLER_BUTTON_X: return "X";
        case SDL_CONTROLLER_BUTTON_Y: return "Y";
        case SDL_CONTROLLER_BUTTON_BACK: return "BACK";
        case SDL_CONTROLLER_BUTTON_START: return "START";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "L3";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "R3";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "LB";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "RB";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "DPAD UP";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "DPAD DOWN";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "DPAD LEFT";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "DPAD RIGHT";
        default: return "";  // the guide button, paddles: not the game's
    }
}

float Stick(Sint16 value) {
    const float v = value / 32767.0f;
    if (std::abs(v) < kStickDeadZone) return 0.0f;
    // Rescaled so that movement starts from 0 at the edge of the dead zone instead of jumping:
    // half deflection gives (0.5 - 0.25) / 0.75 = 0.33. The minimum is for -32768, which divides
    // to slightly beyond -1.
    return std::copysign((std::min(std::abs(v), 1.0f) - kStickDeadZone) / (1.0f - kStickDeadZone), v);
}

}  // namespace
DeviceInput::~DeviceInput() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (motor_) SDL_HapticClose(motor_);
}

void DeviceInput::Rumble(float strength, float seconds) {
    strength = std::clamp(strength, 0.0f, 1.0f);
    // Capped at 2000 ms. A duration under one millisecond truncates to 0 and is dropped below.
    const Uint32 ms = static_cast<Uint32>(std::clamp(seconds, 0.0f, 2.0f) * 1000.0f);
    if (strength <= 0.0f || ms == 0) return;
    const Uint16 level = static_cast<Uint16>(strength * 0xFFFF);
    for (auto& [id, pad] : pads_) SDL_GameControllerRumble(pad, level, level, ms);
    if (!motorLooked_) {
        // A phone's motor, where there is one; a desktop usually has none.
        motorLooked_ = true;
        // The flag is already set, so a failed search is not repeated on every rumble.
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
            motor_ = SDL_HapticOpen(0);
            // A motor that cannot play simple rumble is closed and cleared, so neither the play
            // call below nor the destructor touches it.
            if (motor_ && SDL_HapticRumbleInit(motor_) != 0) {
                SDL_HapticClose(motor_);
                motor_ = nullptr;
            }
        }
    }
    if (motor_) SDL_HapticRumblePlay(motor_, strength, ms);
}

bool DeviceInput::IsPadPress(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERBUTTONDOWN) return true;
    // The same threshold as `Stick`, so a resting stick's drift is no press. Triggers are axes too
    // and count from here, though they act as buttons only past half way.
    return e.type == SDL_CONTROLLERAXISMOTION && std::abs(e.caxis.value / 32767.0f) >= kStickDeadZone;
}

// Forgets what is held but keeps the pads open. A key still down stays without effect until it is
// pressed again, because `Handle` ignores repeats.
void DeviceInput::ReleaseAll() {
    keysDown_.clear();
    for (auto& [id, pad] : padStates_) pad = Pad{};
    keyboardKeys_.clear();
    padKeys_.clear();
    mixer_.Release(InputSource::Keyboard);
    mixer_.Release(InputSource::Gamepad);
}

std::vector<KeyCode> DeviceInput::KeyCodes(const std::string& name) const {
    std::vector<KeyCode> keys;
    for (const FixedKey& f : kFixedMeanings)
        if (f.name == name) keys = f.keys;
    // Bound actions add to the fixed meanings rather than replace them. A code listed twice does
    // no harm, as `UpdateKeyboard` merges the lists into a set.
    for (Action a : bindings_.ActionsOn(BindingDevice::Keyboard, name)) keys.push_back(Info(a).key);
    return keys;
}

void DeviceInput::Key(SDL_Keycode key, bool down) {
    const std::string name = SDL_GetKeyName(key);
    if (name.empty()) return;
    // A release is never offered to the bindings, and erasing a name that was not stored does
    // nothing. The codes are looked up at the press and kept, so rebinding a key while it is held
    // does not change what it drives.
    if (!down)
        keysDown_.erase(name);
    else if (bindings_.Offer(BindingDevice::Keyboard, name))
        return;  // it went to a binding, and drives nothing
    else
        keysDown_[name] = KeyCodes(name);
    UpdateKeyboard();
}

void DeviceInput::WriteKeys(InputSource source, const std::set<KeyCode>& now, std::set<KeyCode>& before) {
    // Releases go out before presses, and keys still held are sent as down again: from {A, Left}
    // to {Left}, A goes up and Left is repeated.
    for (KeyCode k : before)
        if (!now.contains(k)) mixer_.SetKey(source, k, false);
    for (KeyCode k : now) mixer_.SetKey(source, k, true);
    before = now;
}

void DeviceInput::UpdateKeyboard() {
    std::set<KeyCode> keys;
    // Merging the codes lets keys share one: with A and the left arrow both held, letting go of
    // either still leaves Left down. Left and Right together cancel to 0 on the axis.
    for (const auto& [name, codes] : keysDown_) keys.insert(codes.begin(), codes.end());
    WriteKeys(InputSource::Keyboard, keys, keyboardKeys_);
    const auto held = [&](KeyCode k) { return static_cast<float>(keys.contains(k)); };
    mixer_.SetAxis(InputSource::Keyboard, kAxisHorizontal, held(KeyCode::Right) - held(KeyCode::Left));
    mixer_.SetAxis(InputSource::Keyboard, kAxisVertical, held(KeyCode::Up) - held(KeyCode::Down));
}

void DeviceInput::PadButton(SDL_JoystickID id, const std::string& name, bool down) {
    if (name.empty()) return;
    Pad& pad = padStates_[id];
    if (down) {
        padInUse_ = id;
        pad.held.insert(name);
        // A press that a binding took stays in `held` but is marked used, so it drives nothing
        // until the button is released and pressed again.
        if (bindings_.Offer(BindingDevice::Gamepad, name)) pad.used.insert(name);
    } else {
        pad.held.erase(name);
        pad.used.erase(name);
    }
    UpdateGamepad();
}

void DeviceInput::UpdateGamepad() {
    float x = 0.0f, y = 0.0f;
    std::set<KeyCode> keys;
    for (const auto& entry : padStates_) {
        // Not a structured binding: clang 14 (the web build's) lets no lambda capture one.
        const auto& pad = entry.second;
        const auto on = [&](const char* name) { return pad.held.contains(name) && !pad.used.contains(name); };
        float px = pad.x, py = pad.y;
        if (on("DPAD LEFT")) px = -1.0f;
        if (on("DPAD RIGHT")) px = 1.0f;
        if (on("DPAD UP")) py = 1.0f;
        if (on("DPAD DOWN")) py = -1.0f;
        // The d-pad has already overridden its own pad's stick; across pads the stronger push wins
        // on each axis, so 0.4 and -0.7 give -0.7, not their sum.
        if (std::abs(px) > std::abs(x)) x = px;
        if (std::abs(py) > std::abs(y)) y = py;
        for (const std::string& name : pad.held) {
            if (pad.used.contains(name)) continue;
            // A confirms and B goes back on every screen, whatever they do in a fight.
            if (name == "A") keys.insert(KeyCode::Return);
            if (name == "B") keys.insert(KeyCode::Backspace);
            for (Action a : bindings_.ActionsOn(BindingDevice::Gamepad, name)) keys.insert(Info(a).key);
        }
    }
    // Pushes also act as arrow keys from half of the rescaled range, which is 0.25 + 0.5 * 0.75 =
    // 0.625 of the stick's real travel.
    if (x < -0.5f) keys.insert(KeyCode::Left);
    if (x > 0.5f) keys.insert(KeyCode::Right);
    if (y > 0.5f) keys.insert(KeyCode::Up);
    if (y < -0.5f) keys.insert(KeyCode::Down);
    mixer_.SetAxis(InputSource::Gamepad, kAxisHorizontal, x);
    mixer_.SetAxis(InputSource::Gamepad, kAxisVertical, y);
    WriteKeys(InputSource::Gamepad, keys, padKeys_);
}

void DeviceInput::PadRemoved(SDL_JoystickID id) {
    if (auto it = pads_.find(id); it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
        Log::Info("gamepad disconnected");
    }
    // The state must go before the update, or the keys held on the lost pad would stay down.
    padStates_.erase(id);
    UpdateGamepad();
    if (id == padInUse_) {
        // The player's hands just left the game: a fight waits for them.
        padInUse_ = -1;
        // Sent straight to the mixer as a full press, since `padKeys_` does not hold this key and
        // no later update would release it.
        mixer_.SetKey(InputSource::Gamepad, KeyCode::Pause, true);
        mixer_.SetKey(InputSource::Gamepad, KeyCode::Pause, false);
    }
}

bool DeviceInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats count as handled but go no further, or a held key that a binding took would
            // be offered again.
            if (e.key.repeat) return true;
            Key(e.key.keysym.sym, e.type == SDL_KEYDOWN);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // Opened at once, so a pad plugged in mid-level plays from its first press.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                // An added event carries a device index, while the other controller events carry
                // the instance id, so pads are stored by that id.
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                // SDL counts the opens of a controller, so closing here gives back only the extra
                // one and the stored pad stays usable.
                if (pads_.contains(id))
                    SDL_GameControllerClose(pad);
                else {
                    pads_[id] = pad;
                    const char* name = SDL_GameControllerName(pad);
                    Log::Info(std::string("gamepad connected: ") + (name ? name : "unnamed"));
                }
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: PadRemoved(e.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            PadButton(e.cbutton.which, PadButtonName(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            Pad& pad = padStates_[e.caxis.which];
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: pad.x = Stick(e.caxis.value); break;
                case SDL_CONTROLLER_AXIS_LEFTY: pad.y = -Stick(e.caxis.value); break;  // the stick's y runs down
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
                    // A trigger is a button once it is half way in.
                    const std::string name = e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? "LT" : "RT";
                    const bool in = e.caxis.value > 16384;
                    // Axis events keep coming while a trigger moves, so only crossing the
                    // threshold becomes a press or release; at 20000 and then 25000 the second
                    // changes nothing.
                    if (in != pad.held.contains(name)) PadButton(e.caxis.which, name, in);
                    return true;
                }
                default: return true;
            }
            // Checked after the dead zone, so drift or a stick springing back to rest does not
            // make this the pad in use.
            if (pad.x != 0.0f || pad.y != 0.0f) padInUse_ = e.caxis.which;
            UpdateGamepad();
            return true;
        }
        default: return false;
    }
}

}  // namespace pulp
