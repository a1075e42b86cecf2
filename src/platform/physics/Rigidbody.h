#pragma once
// A body that physics moves. Its shape is made of the colliders on its object
// and under it. Velocity, forces and moves set by code are handed to the
// simulation at the start of the next fixed step; after the step the body's
// pose is written back to its object.
//
// Kinematic bodies ignore forces, gravity and velocities set by code, and
// follow their object every step (they still push dynamic bodies and report
// contacts); one turned dynamic again starts at rest. A deactivated body
// leaves the simulation and comes back at rest when activated again.
//
// A dynamic body that has rested for a while sleeps: it costs nothing until a
// force, a velocity or a move set by code, a change of its settings, or a
// moving body touching it (or something under it going away) wakes it.
#include <optional>

#include "platform/core/Object.h"

namespace pulp {

class PhysicsWorld;

namespace physics_detail {
struct BodyRec;
}

class Rigidbody final : public Component {
    PULP_COMPONENT(Rigidbody)
public:
    float mass = 1.0f;
    // Fraction of velocity lost per second: each step keeps max(0, 1 - drag * dt) of it.
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    // Locks on world axes; freezeRotation locks all three (fighters never tip over).
    bool freezeRotation = false;
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezePositionZ = false;
    // Off for bodies that code drives every frame, which would only wake at once.
    bool canSleep = true;

    void VisitFields(FieldVisitor& v) override;

    // World velocity in m/s as of the last step (or as last set).
    Vec3 velocity() const { return velocity_; }
    void SetVelocity(const Vec3& velocity);
    // World angular velocity in radians per second.
    Vec3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const Vec3& angularVelocity);

    // A force acting over the next fixed step only: velocity changes by
    // force / mass * fixed step. Calls before one step add up.
    void AddForce(const Vec3& force);
    // The same for a torque given in the body's own axes.
    void AddRelativeTorque(const Vec3& torque);
    // Puts the body at a world position at the start of the next step
    // (a kinematic body gets there with the matching velocity).
    void MovePosition(const Vec3& position);
    // Resting, and left out of the simulation until woken.
    bool IsSleeping() const;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    physics_detail::BodyRec* rec_ = nullptr;
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    bool velocityWritten_ = false;
    bool angularVelocityWritten_ = false;
    Vec3 force_{0.0f};
    Vec3 relativeTorque_{0.0f};
    std::optional<Vec3> movePosition_;
};

}  // namespace pulp
