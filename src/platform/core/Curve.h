#pragma once
// An editable curve of time: keys of (time, value), linear between keys and
// flat beyond the ends. In content: [[0, 0], [0.1, 0.3], [0.5, 0]].
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Math.h"

namespace pulp {

struct Curve {
    std::vector<Vec2> keys;  // sorted by time
    float Evaluate(float t) const;
};

template <>
struct Codec<Curve> {
    static void Read(const Json& j, Curve& v, LoadContext& ctx);
    static Json Write(const Curve& v) { return Codec<std::vector<Vec2>>::Write(v.keys); }
};

}  // namespace pulp
