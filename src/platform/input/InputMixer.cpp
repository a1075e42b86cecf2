/*
 * Keeps the held keys and axis values of each device apart until Apply merges them. Apply compares
 * the merged keys with the set it sent last time and passes on only changes and short taps, while
 * known axes are written on each call.
 */
#include "platform/input/InputMixer.h"

#include <cmath>

namespace pulp {

void InputMixer::SetKey(InputSource source, KeyCode key, bool held) {
    auto& device = devices_[static_cast<std::size_t>(source)];
    if (held) {
        device.held.insert(key);
        // Kept apart from held, so a press released before the next Apply is still seen there.
        pressedSinceApply_.insert(key);
    } else {
        device.held.erase(key);
    }
}

void InputMixer::SetAxis(InputSource source, std::string_view axis, float value) {
    devices_[static_cast<std::size_t>(source)].axes.insert_or_assign(std::string(axis), value);
    axisNames_.emplace(axis);
}

void InputMixer::Release(InputSource source) {
    auto& device = devices_[static_cast<std::size_t>(source)];
    device.held.clear();
    for (auto& [name, value] : device.axes) value = 0.0f;
}

bool InputMixer::Held(InputSource source, KeyCode key) const {
    return devices_[static_cast<std::size_t>(source)].held.contains(key);
}

float InputMixer::Axis(InputSource source, std::string_view axis) const {
    const auto& axes = devices_[static_cast<std::size_t>(source)].axes;
    const auto it = axes.find(axis);
    return it == axes.end() ? 0.0f : it->second;
}

void InputMixer::Apply(Input& input) {
    std::set<KeyCode> held;
    for (const auto& d : devices_) held.insert(d.held.begin(), d.held.end());
    for (KeyCode k : applied_)
        if (!held.contains(k)) input.SetKey(k, false);
    for (KeyCode k : held)
        if (!applied_.contains(k)) input.SetKey(k, true);
    // A press that came and went between two frames still counts once.
    for (KeyCode k : pressedSinceApply_)
        if (!held.contains(k) && !applied_.contains(k)) input.Tap(k);
    pressedSinceApply_.clear();
    // Replaced only now, because the loops above compare against the previous call's set.
    applied_ = std::move(held);

    for (const auto& name : axisNames_) {
        float best = 0.0f;
        // With 0.5 on one device and -0.8 on another, best ends at -0.8; on equal strength the
        // earlier device stays, as the comparison is strict.
        for (const auto& d : devices_)
            if (auto it = d.axes.find(name); it != d.axes.end() && std::abs(it->second) > std::abs(best)) best = it->second;
        input.SetAxis(name, best);
    }
}

}  // namespace pulp
