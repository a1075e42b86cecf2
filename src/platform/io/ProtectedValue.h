#pragma once
// Values that matter to progress and currency are kept masked in memory, so a
// memory scanner looking for "500 oranges" finds nothing. The mask is one random
// number per process and unmasking is one XOR: cheap enough to pass these by
// value everywhere. Callers wrap plain numbers and strings at the call:
//     DataFunctions::SaveData(Config::PP_Orange_Count, oranges);
#include <concepts>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "platform/io/StdGaps.h"

namespace pulp {

namespace detail {

inline std::uint64_t ProcessMask() {
    static const std::uint64_t mask = [] {
        std::random_device device;
        return (std::uint64_t{device()} << 32) ^ std::uint64_t{device()};
    }();
    return mask;
}

inline std::uint32_t ProcessMask32() { return static_cast<std::uint32_t>(ProcessMask()); }

}  // namespace detail

class ProtectedInt {
public:
    ProtectedInt() : ProtectedInt(0) {}
    // Any integer but bool; the float overloads take the floating-point types,
    // so SaveData(key, 5) and SaveData(key, 5.0f) are never ambiguous.
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    ProtectedInt(T value) : masked_(static_cast<std::uint32_t>(static_cast<int>(value)) ^ detail::ProcessMask32()) {}

    int Value() const { return static_cast<int>(masked_ ^ detail::ProcessMask32()); }
    operator int() const { return Value(); }

private:
    std::uint32_t masked_;
};

class ProtectedFloat {
public:
    ProtectedFloat() : ProtectedFloat(0.0f) {}
    template <std::floating_point T>
    ProtectedFloat(T value)
        : masked_(BitCast<std::uint32_t>(static_cast<float>(value)) ^ detail::ProcessMask32()) {}

    float Value() const { return BitCast<float>(masked_ ^ detail::ProcessMask32()); }
    operator float() const { return Value(); }

private:
    std::uint32_t masked_;
};

class ProtectedString {
public:
    ProtectedString() = default;
    ProtectedString(std::string_view value) : masked_(value) { Flip(masked_); }
    ProtectedString(const std::string& value) : ProtectedString(std::string_view(value)) {}
    ProtectedString(const char* value) : ProtectedString(value ? std::string_view(value) : std::string_view()) {}

    std::string Value() const {
        std::string plain = masked_;
        Flip(plain);
        return plain;
    }
    operator std::string() const { return Value(); }

private:
    // XOR is its own inverse: the same call masks and unmasks.
    static void Flip(std::string& bytes) {
        const std::uint64_t mask = detail::ProcessMask();
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^ ((mask >> (8 * (i % 8))) & 0xff));
    }

    std::string masked_;
};

}  // namespace pulp
