#pragma once
// A colour gradient: keys of (time 0..1, colour), linear between keys and flat
// beyond the ends. In content, a list of [t, r, g, b, a] keys in time order
// ([t, r, g, b] is opaque): [[0, 1, 0.5, 0, 1], [1, 1, 0, 0.3, 0.6]].
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Math.h"

namespace pulp {

struct Gradient {
    struct Key {
        float time = 0.0f;
        Vec4 color{1.0f};
    };
    std::vector<Key> keys;  // sorted by time
    // An empty gradient is white, so an unset one shows what it colours as it is.
    Vec4 Evaluate(float t) const;
};

template <>
struct Codec<Gradient> {
    static void Read(const Json& j, Gradient& v, LoadContext& ctx);
    static Json Write(const Gradient& v);
};

}  // namespace pulp
