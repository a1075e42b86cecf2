#pragma once
// Draws one simple shape at its object: the engine's primitives are all the
// game needs (fighters are boxes and capsules on bones, the street is boxes
// and planes, shadows are discs). Every shape fits the unit cube before
// `size` stretches it, so `size` reads as the shape's width, height and depth.
#include "platform/core/Component.h"
#include "platform/core/Enum.h"
#include "platform/render/Material.h"
#include "platform/core/Math.h"
#include "platform/render/TickPose.h"

namespace pulp {

enum class MeshKind { Box, Capsule, Sphere, Cylinder, Plane, Disc };

}  // namespace pulp

PULP_ENUM_NAMES(pulp::MeshKind, "Box", "Capsule", "Sphere", "Cylinder", "Plane", "Disc");

namespace pulp {

class MeshRenderer : public Component {
    PULP_COMPONENT(MeshRenderer)
public:
    void VisitFields(FieldVisitor& v) override {
        v("mesh", mesh);
        v("size", size);
        v("offset", offset);
        v("material", material);
        v("color", color);
        v("outline", outline);
    }
    void OnCreate() override;
    void OnDestroy() override;

    // The material every renderer naming it shares; empty means the default one.
    const MaterialRef& sharedMaterial() const { return material; }
    void SetSharedMaterial(MaterialRef m) { material = std::move(m); }

    // Object to world of the unit shape: the object's transform, then `offset`
    // and `size`. A capsule keeps round ends: its unit sphere is scaled by the
    // radius and `CapsuleStretch` pulls the two halves apart.
    Mat4 ShapeToWorld() const;
    float CapsuleStretch() const;
    // A sphere around the shape in world space, for culling.
    Vec4 WorldBounds() const;

    // Where the shape was at the last two ticks (captured only when the game is drawn).
    TickPose tickPose;

    MeshKind mesh = MeshKind::Box;
    Vec3 size{1.0f};    // box: width, height, depth; capsule/cylinder: diameter, height, diameter
    Vec3 offset{0.0f};  // centre of the shape in the object's space
    MaterialRef material;
    Vec4 color{1.0f};   // multiplies the material's base colour (an inline colour without a material)
    // A flat shell of this colour drawn just outside an opaque shape, so that
    // it stands out from anything behind it; alpha 0 draws none.
    Vec4 outline{0.0f};
};

}  // namespace pulp
