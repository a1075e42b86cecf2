/*
 * Holds what code asks of a body until the physics world, a friend class that reads these private
 * fields, takes it up. The setters touch only the component, so they need no world. Creation
 * registers the body there, activity changes are reported to it, and destruction unregisters it.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Object.h"
#include "platform/physics/Physics.h"
#include "platform/core/Scene.h"

namespace pulp {

PULP_REGISTER_COMPONENT(Rigidbody);

void Rigidbody::VisitFields(FieldVisitor& v) {
    v("mass", mass);
    v("drag", drag);
    v("angularDrag", angularDrag);
    v("useGravity", useGravity);
    v("isKinematic", isKinematic);
    v("freezeRotation", freezeRotation);
    v("freezeRotationX", freezeRotationX);
    v("freezeRotationY", freezeRotationY);
    v("freezeRotationZ", freezeRotationZ);
    v("freezePositionX", freezePositionX);
    v("freezePositionY", freezePositionY);
    v("freezePositionZ", freezePositionZ);
    v("canSleep", canSleep);
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
    velocity_ = velocity;
    // Tells a value set by code from one the simulation wrote back.
    velocityWritten_ = true;
}

void Rigidbody::SetAngularVelocity(const Vec3& angularVelocity) {
    angularVelocity_ = angularVelocity;
    angularVelocityWritten_ = true;
}

// Two calls with (0, 10, 0) leave (0, 20, 0).
void Rigidbody::AddForce(const Vec3& force) { force_ += force; }

void Rigidbody::AddRelativeTorque(const Vec3& torque) { relativeTorque_ += torque; }

// Unlike forces, a later call replaces an earlier one.
void Rigidbody::MovePosition(const Vec3& position) { movePosition_ = position; }

bool Rigidbody::IsSleeping() const { return world_ && world_->IsSleeping(*this); }

void Rigidbody::OnCreate() {
    world_ = &scene().System<PhysicsWorld>();
    world_->Add(this);
}

void Rigidbody::OnActivate() {
    if (world_) world_->ActivityChanged(this);
}

void Rigidbody::OnDeactivate() {
    // A pooled object comes back at rest; whatever code sets while it is
    // hidden is kept for its return.
    velocity_ = angularVelocity_ = Vec3(0.0f);
    velocityWritten_ = angularVelocityWritten_ = false;
    force_ = relativeTorque_ = Vec3(0.0f);
    movePosition_.reset();
    // Comes after the resets, so the world is told once the pending input is gone.
    if (world_) world_->ActivityChanged(this);
}

void Rigidbody::OnDestroy() {
    if (world_) world_->Remove(this);
    // From here IsSleeping returns false and the activity callbacks skip the world.
    world_ = nullptr;
}

}  // namespace pulp
