/*
 * Samples a curve at a given time and refuses loaded keys that run backwards in time.
 */
#include "platform/core/Curve.h"

#include <algorithm>

namespace pulp {

float Curve::Evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    if (t <= keys.front().x) return keys.front().y;
    if (t >= keys.back().x) return keys.back().y;
    // With keys (0, 0), (0.1, 0.3) and (0.5, 0), t = 0.3 lies between the last two and gives 0.3 -
    // 0.3 * 0.2 / 0.4 = 0.15.
    const auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Vec2& k) { return x < k.x; });
    const Vec2 a = *(next - 1), b = *next;
    const float span = b.x - a.x;
    return span <= 0.0f ? b.y : a.y + (b.y - a.y) * (t - a.x) / span;
}

void Codec<Curve>::Read(const Json& j, Curve& v, LoadContext& ctx) {
    Codec<std::vector<Vec2>>::Read(j, v.keys, ctx);
    for (std::size_t i = 1; i < v.keys.size(); ++i)
        if (v.keys[i].x < v.keys[i - 1].x) ctx.Fail("curve keys must be in time order");
}

}  // namespace pulp
