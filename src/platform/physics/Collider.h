#pragma once
// Colliders: the shapes physics knows. A collider on an object with a
// Rigidbody, or under one (the nearest body above wins), is part of that
// body's shape; a collider with no body above it is static scenery.
//
// Layers: queries filter by each collider's own object layer. Collisions and
// contacts of a body's solid shape go by the body object's layer (one body,
// one filter); triggers and static colliders go by their own object's layer.
//
// Shapes scale with the object (box per axis, sphere by the largest axis,
// capsule radius by the larger cross axis and height by its own axis); a scale
// changed at run time is picked up when the object is next moved.
#include <string_view>

#include "platform/core/Object.h"

namespace pulp {

class Rigidbody;
class PhysicsWorld;

namespace physics_detail {
struct ColliderRec;
}

// A collider's geometry in its object's space, before scaling.
struct ColliderShape {
    enum class Kind { Box, Capsule, Sphere };
    Kind kind = Kind::Box;
    Vec3 center{0.0f};
    Vec3 size{1.0f};      // box: full edge lengths
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule: tip to tip, caps included
    int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
public:
    static constexpr std::string_view kTypeName = "Collider";

    Vec3 center{0.0f};
    // Reports contacts but pushes nothing.
    bool isTrigger = false;

    virtual ColliderShape shape() const = 0;
    // shape() == s, without building the shape: asked of every live collider
    // before every query and step.
    virtual bool HasShape(const ColliderShape& s) const = 0;
    // The body this collider is part of; nullptr for static scenery.
    Rigidbody* attachedRigidbody() const;
    int layer() const;

    // Registration with the scene's physics; final so a shape cannot forget it.
    void OnCreate() final;
    void OnActivate() final;
    void OnDeactivate() final;
    void OnDestroy() final;

protected:
    void VisitColliderFields(FieldVisitor& v);

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    physics_detail::ColliderRec* rec_ = nullptr;
};

class BoxCollider final : public Collider {
    PULP_COMPONENT(BoxCollider)
public:
    Vec3 size{1.0f};

    void VisitFields(FieldVisitor& v) override;
    ColliderShape shape() const override;
    bool HasShape(const ColliderShape& s) const override;
};

class CapsuleCollider final : public Collider {
    PULP_COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2.0f;  // tip to tip
    int direction = 1;    // 0 x, 1 y, 2 z

    void VisitFields(FieldVisitor& v) override;
    ColliderShape shape() const override;
    bool HasShape(const ColliderShape& s) const override;
};

class SphereCollider final : public Collider {
    PULP_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;

    void VisitFields(FieldVisitor& v) override;
    ColliderShape shape() const override;
    bool HasShape(const ColliderShape& s) const override;
};

}  // namespace pulp
