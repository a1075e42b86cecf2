/*
 * Ties the three collider shapes to the scene's PhysicsWorld and describes their geometry to it.
 * Creation registers a collider, activity changes mark it for a rebuild and destruction removes
 * it, all through the world pointer set in OnCreate. Field edits send no notice: the world keeps a
 * copy of the last shape() and asks HasShape before queries and steps whether it still fits,
 * rebuilding on a mismatch.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Object.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Scene.h"

namespace pulp {

PULP_REGISTER_COMPONENT(BoxCollider);
PULP_REGISTER_COMPONENT(CapsuleCollider);
PULP_REGISTER_COMPONENT(SphereCollider);

Rigidbody* Collider::attachedRigidbody() const { return object().GetComponentInParent<Rigidbody>(); }

int Collider::layer() const { return object().layer(); }

void Collider::OnCreate() {
    world_ = &scene().System<PhysicsWorld>();
    world_->Add(this);
}

void Collider::OnActivate() {
    if (world_) world_->ActivityChanged(this);
}

void Collider::OnDeactivate() {
    // If the object is now inactive, the world also ends this collider's contacts, so contact
    // hooks can run inside this call.
    if (world_) world_->ActivityChanged(this);
}

void Collider::OnDestroy() {
    // Must come before the pointer is cleared: the world's record points back at this collider and
    // would dangle once it is gone.
    if (world_) world_->Remove(this);
    world_ = nullptr;
}

void Collider::VisitColliderFields(FieldVisitor& v) {
    v("center", center);
    v("isTrigger", isTrigger);
}

void BoxCollider::VisitFields(FieldVisitor& v) {
    VisitColliderFields(v);
    v("size", size);
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

// Field by field what shape() == s compares; the fields a box does not set keep their defaults.
bool BoxCollider::HasShape(const ColliderShape& s) const {
    constexpr ColliderShape kDefault;
    // Keep in step with shape(): if that set radius to 0.7, this test against the default 0.5
    // would fail every time and force a rebuild on each check.
    return s.kind == ColliderShape::Kind::Box && s.center == center && s.size == size && s.radius == kDefault.radius &&
           s.height == kDefault.height && s.direction == kDefault.direction;
}

void CapsuleCollider::VisitFields(FieldVisitor& v) {
    VisitColliderFields(v);
    v("radius", radius);
    v("height", height);
    v("direction", direction);
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

bool CapsuleCollider::HasShape(const ColliderShape& s) const {
    constexpr ColliderShape kDefault;
    return s.kind == ColliderShape::Kind::Capsule && s.center == center && s.size == kDefault.size &&
           s.radius == radius && s.height == height && s.direction == direction;
}

void SphereCollider::VisitFields(FieldVisitor& v) {
    VisitColliderFields(v);
    v("radius", radius);
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

bool SphereCollider::HasShape(const ColliderShape& s) const {
    constexpr ColliderShape kDefault;
    return s.kind == ColliderShape::Kind::Sphere && s.center == center && s.size == kDefault.size && s.radius == radius &&
           s.height == kDefault.height && s.direction == kDefault.direction;
}

}  // namespace pulp
