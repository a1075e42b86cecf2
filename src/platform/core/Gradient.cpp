/*
 * Samples a colour gradient at a given time and converts gradients to and from JSON lists.
 * Evaluate relies on the keys being sorted by time and doesn't check it; Read checks the order
 * while loading, so code that fills keys itself must keep them sorted.
 */
#include "platform/core/Gradient.h"

#include <algorithm>

namespace pulp {

Vec4 Gradient::Evaluate(float t) const {
    if (keys.empty()) return Vec4(1.0f);
    if (t <= keys.front().time) return keys.front().color;
    if (t >= keys.back().time) return keys.back().color;
    // The early returns leave a numeric t strictly between the first and last times, so both next
    // - 1 and next exist. With keys at 0, 0.5 and 1, t = 0.75 picks the last two and mixes them
    // half and half.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key& k) { return x < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float span = b.time - a.time;
    return span <= 0.0f ? b.color : glm::mix(a.color, b.color, (t - a.time) / span);
}

void Codec<Gradient>::Read(const Json& j, Gradient& v, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list of [t, r, g, b, a] keys, got " + JsonTypeName(j));
    v.keys.clear();
    for (std::size_t i = 0; i < j.size(); ++i) {
        LoadContext::Step step(ctx, i);
        const Json& k = j[i];
        const bool shaped = k.is_array() && (k.size() == 4 || k.size() == 5) &&
                            std::all_of(k.begin(), k.end(), [](const Json& n) { return n.is_number(); });
        if (!shaped) ctx.Fail("expected a key [t, r, g, b, a] or [t, r, g, b]");
        Gradient::Key key;
        key.time = k[0].get<float>();
        key.color = Vec4(k[1].get<float>(), k[2].get<float>(), k[3].get<float>(), k.size() == 5 ? k[4].get<float>() : 1.0f);
        // Equal times pass, which makes a hard step: of two inner keys at 0.5, the later one gives
        // the colour at exactly 0.5.
        if (!v.keys.empty() && key.time < v.keys.back().time) ctx.Fail("gradient keys must be in time order");
        v.keys.push_back(key);
    }
}

Json Codec<Gradient>::Write(const Gradient& v) {
    Json out = Json::array();
    for (const auto& k : v.keys) out.push_back(Json::array({k.time, k.color.r, k.color.g, k.color.b, k.color.a}));
    return out;
}

}  // namespace pulp
