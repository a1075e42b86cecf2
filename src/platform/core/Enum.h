#pragma once
// Enums that content and read-outs use by name. Specialise EnumNames<E> with the
// names of the values 0..N-1 in order (PULP_ENUM_NAMES does it in one line).
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace pulp {

template <class E>
struct EnumNames;  // static constexpr std::array<std::string_view, N> names;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::names; };

template <NamedEnum E>
std::string_view EnumToString(E value) {
    const auto index = static_cast<std::size_t>(value);
    const auto& names = EnumNames<E>::names;
    return index < names.size() ? names[index] : std::string_view("?");
}

template <NamedEnum E>
std::optional<E> EnumFromString(std::string_view name) {
    const auto& names = EnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

template <NamedEnum E>
constexpr int EnumCount() {
    return static_cast<int>(EnumNames<E>::names.size());
}

}  // namespace pulp

#define PULP_ENUM_NAMES(E, ...)                                                         \
    template <>                                                                         \
    struct pulp::EnumNames<E> {                                                         \
        static constexpr auto names = std::to_array<std::string_view>({__VA_ARGS__}); \
    }
