#include "world/Flight.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace flight {

void Launch(pulp::Rigidbody& body, const pulp::Object& object, pulp::Vec2 force, float direction, float spin,
            float step) {
    body.SetVelocity(pulp::Vec3(0.0f));
    body.SetAngularVelocity(pulp::Vec3(0.0f));
    // Along the stage and up, never in depth.
    body.AddForce(pulp::Vec3(0.0f, force.y * step, force.x * direction * step));
    // A set rate of spin rather than a torque: bodies here have no top speed
    // of spin, and a throw's torque would whirl a light object at hundreds
    // of turns a second and fling it off the street on its first bounce.
    body.SetAngularVelocity(object.up() * (-direction * spin));
}

std::vector<pulp::Collider*> HitBox(pulp::Scene& scene, const pulp::Vec3& at, const pulp::Vec2& collSize,
                                    pulp::LayerMask mask) {
    return scene.System<pulp::PhysicsWorld>().OverlapBox(at, pulp::Vec3(1.5f, collSize.y, collSize.x * 0.5f), mask);
}

bool FirstMeeting(pulp::Collider* collider, std::vector<pulp::Collider*>& hitBefore) {
    if (std::find(hitBefore.begin(), hitBefore.end(), collider) != hitBefore.end()) return false;
    hitBefore.push_back(collider);
    return true;
}

bool Land(bool& throwed, bool& checking) {
    checking = false;
    if (!throwed) return false;
    throwed = false;
    return true;
}

}  // namespace flight
