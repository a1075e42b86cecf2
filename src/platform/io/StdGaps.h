#pragma once
// The few C++20 library pieces that an older libc++ (the web build's) lacks:
// std::bit_cast, <coroutine> and floating-point to_chars/from_chars. Where the
// standard library has them, these are the standard ones.
#include <charconv>
#include <version>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
#endif

#if !defined(__cpp_lib_to_chars)
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#endif

namespace pulp {

#if __has_include(<coroutine>)
using std::coroutine_handle;
using std::suspend_always;
#else
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
#endif

template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
#endif
}

inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    // strtod wants a terminated string and also takes leading spaces and '+',
    // which from_chars refuses. The callers pass decimal text only.
    if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first)))
        return {first, std::errc::invalid_argument};
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* at = first + (end - text.c_str());
    if (errno == ERANGE) return {at, std::errc::result_out_of_range};
    value = parsed;
    return {at, std::errc()};
#endif
}

// The shortest decimal that reads back as the same float.
inline std::to_chars_result ToChars(char* first, char* last, float value) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value);
#else
    char text[32];
    int length = 0;
    for (int digits = 1; digits <= 9; ++digits) {
        length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    if (length > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<std::size_t>(length));
    return {first + length, std::errc()};
#endif
}

}  // namespace pulp
