/*
 * Keeps the key and button names bound to each action, one list per device, and answers lookups in
 * both directions. Rebinding from a screen, an offered press or a loaded save goes through Set,
 * which refuses names that Bindable rejects. Reset writes the defaults directly, which is how
 * Pause holds Escape although Set would refuse it. Store and Load meet through StoreKey, so a
 * binding survives as long as both build the same key.
 */
#include "platform/core/Bindings.h"

#include <algorithm>

#include "platform/io/Log.h"
#include "platform/io/Preferences.h"

namespace pulp {
namespace {

// Walking, and going back in menus: what every screen needs, whatever is bound.
constexpr std::array<std::string_view, 11> kFixedKeys{"Left", "Right", "Up",        "Down",   "W",      "A",
                                                      "S",    "D",     "Escape", "Backspace", "AC Back"};

std::size_t Index(Action action) { return static_cast<std::size_t>(action); }
std::size_t Index(BindingDevice device) { return static_cast<std::size_t>(device); }

bool Contains(const Bindings::Names& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// The enum value is the index, so kActions must list its entries in the order Action declares
// them; a reordered table would return another action's info.
const ActionInfo& Info(Action action) { return kActions[Index(action)]; }

std::optional<Action> ActionFromName(std::string_view name) {
    for (const ActionInfo& a : kActions)
        if (a.name == name) return a.action;
    return std::nullopt;
}

Bindings::Bindings() { Reset(); }

Bindings::Names Bindings::Default(Action action, BindingDevice device) {
    const bool key = device == BindingDevice::Keyboard;
    switch (action) {
        case Action::Punch: return {key ? "Z" : "X"};
        case Action::Kick: return {key ? "X" : "Y"};
        case Action::Grab: return {key ? "C" : "B"};
        case Action::Guard: return {key ? "V" : "LB"};
        case Action::Jump: return {key ? "Space" : "A"};
        case Action::PowerUp: return key ? Names{"P"} : Names{"RB", "BACK"};
        case Action::Pause: return {key ? "Escape" : "START"};
    }
    return {};
}

Bindings::Names& Bindings::At(Action action, BindingDevice device) { return bound_[Index(action)][Index(device)]; }

const Bindings::Names& Bindings::Of(Action action, BindingDevice device) const {
    return bound_[Index(action)][Index(device)];
}

bool Bindings::Bindable(BindingDevice device, std::string_view name) {
    if (device == BindingDevice::Gamepad)
        return std::find(kPadButtons.begin(), kPadButtons.end(), name) != kPadButtons.end();
    // Keyboard names are not checked against a list: whatever is not empty and not a fixed key
    // passes.
    return !name.empty() && std::find(kFixedKeys.begin(), kFixedKeys.end(), name) == kFixedKeys.end();
}

bool Bindings::Set(Action action, BindingDevice device, std::string_view name) {
    if (!Bindable(device, name)) return false;
    Names& names = At(action, device);
    // Choosing the key already bound succeeds without raising the revision. PowerUp's pad default
    // has two names, so picking RB there does count as a change and leaves RB alone.
    if (names.size() == 1 && names.front() == name) return true;
    names = {std::string(name)};
    ++revision_;
    return true;
}

void Bindings::Reset() {
    for (const ActionInfo& a : kActions)
        for (BindingDevice d : {BindingDevice::Keyboard, BindingDevice::Gamepad}) At(a.action, d) = Default(a.action, d);
    ++revision_;
}

std::vector<Action> Bindings::ActionsOn(BindingDevice device, std::string_view name) const {
    std::vector<Action> actions;
    for (const ActionInfo& a : kActions)
        if (Contains(Of(a.action, device), name)) actions.push_back(a.action);
    return actions;
}

// After Set(Kick, Keyboard, "Z") on the defaults, Punch and Kick both hold Z: asking for Kick
// gives Punch, and asking for Punch gives Kick.
std::vector<Action> Bindings::SharedWith(Action action, BindingDevice device) const {
    std::vector<Action> others;
    for (const ActionInfo& a : kActions) {
        if (a.action == action) continue;
        const Names& theirs = Of(a.action, device);
        if (std::any_of(theirs.begin(), theirs.end(), [&](const std::string& n) { return Contains(Of(action, device), n); }))
            others.push_back(a.action);
    }
    return others;
}

void Bindings::Listen(Action action) { listening_ = action; }

void Bindings::StopListening() { listening_.reset(); }

bool Bindings::Offer(BindingDevice device, std::string_view name) {
    if (!listening_) return false;
    const Action action = *listening_;
    // Cleared before the binding is tried, so one press ends the wait whether or not Set accepts
    // it.
    listening_.reset();
    Set(action, device, name);  // a key that cannot be bound only cancels
    return true;
}

std::string Bindings::StoreKey(Action action, BindingDevice device) {
    // Gives "Bind.Pad.PowerUp", for example. Changing an action's name in kActions would leave
    // values saved under the old one unread.
    return std::string(device == BindingDevice::Keyboard ? "Bind.Key." : "Bind.Pad.") + std::string(Info(action).name);
}

void Bindings::Load(const ValueStore& store) {
    // Starting from the defaults means a skipped or refused entry needs no handling of its own,
    // and no earlier binding outlives the load.
    Reset();
    for (const ActionInfo& a : kActions)
        for (BindingDevice d : {BindingDevice::Keyboard, BindingDevice::Gamepad}) {
            const std::string key = StoreKey(a.action, d);
            if (!store.HasKey(key)) continue;
            const std::string name = store.GetString(key);
            if (!Set(a.action, d, name))
                Log::Warning("controls: \"" + key + "\" holds no key that can be bound; " + std::string(a.name) +
                             " keeps its default");
        }
}

void Bindings::Store(ValueStore& store) const {
    for (const ActionInfo& a : kActions)
        for (BindingDevice d : {BindingDevice::Keyboard, BindingDevice::Gamepad}) {
            const std::string key = StoreKey(a.action, d);
            const Names& names = Of(a.action, d);
            // Deleting also clears a value saved before a Reset, which the next Load would
            // otherwise bring back.
            if (names == Default(a.action, d))
                store.DeleteKey(key);
            else
                store.SetString(key, names.front());  // only a default has more than one
        }
}

}  // namespace pulp
