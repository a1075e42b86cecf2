#pragma once
// The number a button hands to its action ("-1", "2"). A scene that gives
// something else gets a warning that names the action, and the press does nothing.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io/Log.h"

inline std::optional<int> ActionNumber(std::string_view action, const std::string& argument) {
    int value = 0;
    const char* end = argument.data() + argument.size();
    const auto [at, error] = std::from_chars(argument.data(), end, value);
    if (argument.empty() || error != std::errc() || at != end) {
        pulp::Log::Warning("action \"" + std::string(action) + "\" needs a whole number, not \"" + argument + "\"");
        return std::nullopt;
    }
    return value;
}

// A switch's state: 0 (off) or 1 (on).
inline std::optional<int> ActionSwitchState(std::string_view action, const std::string& argument) {
    const auto state = ActionNumber(action, argument);
    if (state && *state != 0 && *state != 1) {
        pulp::Log::Warning("action \"" + std::string(action) + "\" takes 0 (off) or 1 (on), not " + argument);
        return std::nullopt;
    }
    return state;
}
