#pragma once
// Which keyboard key and which gamepad button drive each of the player's
// actions. The game reads actions as virtual keys (punch is KeyCode::Z
// whatever the player pressed); the devices look the key or button up here.
//
// Keys go by the names the platform gives them ("Z", "Space", "Left Shift"),
// gamepad buttons by their place on the pad ("A" is the bottom face button).
// Walking (the arrows, WASD, the d-pad and the stick) stays where it is, and
// so do the keys that go back in menus (Escape, Backspace, a phone's back):
// none of them can be bound, and pressing one while a binding waits cancels it.
// Two actions may share a key; the screen shows it, the key drives both.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Input.h"

namespace pulp {

class ValueStore;

enum class Action { Punch, Kick, Grab, Guard, Jump, PowerUp, Pause };
enum class BindingDevice { Keyboard, Gamepad };

struct ActionInfo {
    Action action;
    std::string_view name;   // in saves and in the screen's content: "PowerUp"
    std::string_view label;  // on screen: "POWER-UP"
    KeyCode key;             // the virtual key the game reads for it
};
inline constexpr std::array<ActionInfo, 7> kActions{{
    {Action::Punch, "Punch", "PUNCH", KeyCode::Z},
    {Action::Kick, "Kick", "KICK", KeyCode::X},
    {Action::Grab, "Grab", "GRAB", KeyCode::C},
    {Action::Guard, "Guard", "GUARD", KeyCode::V},
    {Action::Jump, "Jump", "JUMP", KeyCode::Space},
    {Action::PowerUp, "PowerUp", "POWER-UP", KeyCode::P},
    {Action::Pause, "Pause", "PAUSE", KeyCode::Escape},
}};
const ActionInfo& Info(Action action);
std::optional<Action> ActionFromName(std::string_view name);

// The gamepad buttons an action can take: the face buttons, shoulders,
// triggers, stick presses, Back and Start.
inline constexpr std::array<std::string_view, 12> kPadButtons{"A",  "B",  "X",  "Y",  "LB",   "RB",
                                                              "LT", "RT", "L3", "R3", "BACK", "START"};

class Bindings {
public:
    using Names = std::vector<std::string>;

    Bindings();  // the defaults

    const Names& Of(Action action, BindingDevice device) const;
    // The action takes this one key or button (another action keeping it too).
    // False when it cannot be bound (a walking or back key, an unknown button).
    bool Set(Action action, BindingDevice device, std::string_view name);
    void Reset();
    static bool Bindable(BindingDevice device, std::string_view name);

    // Every action the key or button drives.
    std::vector<Action> ActionsOn(BindingDevice device, std::string_view name) const;
    // The other actions that share a key or button of this one.
    std::vector<Action> SharedWith(Action action, BindingDevice device) const;

    // Waiting for the next key or button: the screen asks, the devices offer.
    void Listen(Action action);
    void StopListening();
    std::optional<Action> listening() const { return listening_; }
    // A key or button went down. While waiting it binds the action (one that
    // cannot be bound cancels instead) and is used up: true. Otherwise false.
    bool Offer(BindingDevice device, std::string_view name);

    // Grows with every change of a binding, so a screen knows when to redraw and save.
    std::uint64_t revision() const { return revision_; }

    // Saved in the plain store, one value per binding that differs from its
    // default; a value that is missing, of another type or not bindable reads
    // as the default (the last with a warning).
    void Load(const ValueStore& store);
    void Store(ValueStore& store) const;
    static std::string StoreKey(Action action, BindingDevice device);

private:
    static Names Default(Action action, BindingDevice device);
    Names& At(Action action, BindingDevice device);

    std::array<std::array<Names, 2>, kActions.size()> bound_;
    std::optional<Action> listening_;
    std::uint64_t revision_ = 0;
};

}  // namespace pulp
