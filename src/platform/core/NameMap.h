#pragma once
// A hash map keyed by name that looks up by string_view without building a
// string: the animator asks for parameters and override slots by name every
// frame, and a tree of strings paid a string comparison per level for that.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pulp {

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

template <class V>
using NameMap = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;

}  // namespace pulp
