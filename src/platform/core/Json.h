#pragma once
// Content and saves are JSON; ordered_json keeps the authored order of keys,
// which matters for component order and readable round trips.
#include <nlohmann/json.hpp>

namespace pulp {
using Json = nlohmann::ordered_json;
}
