#pragma once
// A material: how a surface looks. Shared by path ("materials/Brick" is
// assets/materials/Brick.json), so every renderer naming it draws in one batch
// and a change to it shows everywhere at once. The same record serves as the
// sky when the render settings name it as the sky material.
#include <string>

#include "platform/core/Fields.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"

namespace pulp {

struct Material {
    Vec4 baseColor{0.8f, 0.8f, 0.8f, 1.0f};
    Vec3 emissive{0.0f};    // added after lighting; glows through fog a little less
    bool transparent = false;  // alpha-blended, drawn after everything opaque
    bool unlit = false;        // base colour as is, no sun or ambient
    float softness = 0.0f;     // 0..1: discs fade out towards their rim (blob shadows)
    // Used when this material is the sky: a gradient from bottom through horizon to top.
    Vec4 skyTop{0.32f, 0.55f, 0.88f, 1.0f};
    Vec4 skyHorizon{0.80f, 0.88f, 0.96f, 1.0f};
    Vec4 skyBottom{0.45f, 0.45f, 0.50f, 1.0f};

    void VisitFields(FieldVisitor& v) {
        v("baseColor", baseColor);
        v("emissive", emissive);
        v("transparent", transparent);
        v("unlit", unlit);
        v("softness", softness);
        v("skyTop", skyTop);
        v("skyHorizon", skyHorizon);
        v("skyBottom", skyBottom);
    }
};

using MaterialRef = Asset<Material>;

// "Brick" for "materials/Brick"; "inline" for a material written in place.
std::string MaterialName(const MaterialRef& material);

}  // namespace pulp
