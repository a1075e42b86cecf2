/*
 * Turns layer names into numbers and numbers into bits of a mask. A name's place in kLayerNames is
 * both its layer number and its bit, so reordering the list changes the masks built from it.
 * GetMask joins the bits of several names.
 */
#pragma once
// The named layers of objects. Physics filters contacts and queries by them.
#include <array>
#include <initializer_list>
#include <string_view>

namespace pulp {

inline constexpr std::array<std::string_view, 6> kLayerNames{"Default",     "Player", "Enemy", "DestroyableObject",
                                                             "Environment", "Item"};

// -1 for an unknown name.
constexpr int NameToLayer(std::string_view name) {
    for (std::size_t i = 0; i < kLayerNames.size(); ++i)
        if (kLayerNames[i] == name) return static_cast<int>(i);
    return -1;
}

constexpr std::string_view LayerToName(int layer) {
    return layer >= 0 && layer < static_cast<int>(kLayerNames.size()) ? kLayerNames[layer] : std::string_view();
}

using LayerMask = unsigned;
inline constexpr LayerMask kAllLayers = ~0u;

// An unknown name arrives as -1 and adds no bit, which also avoids a negative shift.
// GetMask({"Player", "Enemy"}) is 2 | 4 = 6.
constexpr LayerMask MaskOf(int layer) { return layer >= 0 ? (1u << layer) : 0u; }
constexpr LayerMask GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (auto n : names) mask |= MaskOf(NameToLayer(n));
    return mask;
}

}  // namespace pulp
