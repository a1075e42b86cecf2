#pragma once
// What a thrown weapon and a thrown piece of scenery share in the air: the
// push off the hand, the box that strikes, the once-a-flight rule, the hit
// check each frame and the landing that ends it. What a strike or a landing
// does stays with the thrown object.
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"

namespace pulp {
class Collider;
class Object;
class Rigidbody;
class Scene;
}  // namespace pulp

namespace flight {

// Stops the body, pushes it by `force` (x along the stage in `direction`, y
// up; `step` is the fixed step times the force multiplier) and spins it
// about its own up axis against `direction` at `spin` radians a second.
void Launch(pulp::Rigidbody& body, const pulp::Object& object, pulp::Vec2 force, float direction, float spin,
            float step);

// The box a flying object strikes with: 1.5 deep, the attack's CollSize
// high and along the stage, around `at`.
std::vector<pulp::Collider*> HitBox(pulp::Scene& scene, const pulp::Vec3& at, const pulp::Vec2& collSize,
                                    pulp::LayerMask mask);

// True the first time a flight meets `collider`; from then on it is struck.
bool FirstMeeting(pulp::Collider* collider, std::vector<pulp::Collider*>& hitBefore);

// The ground met in the air: the hit checks stop, and true when this ends a
// throw or a drop (which it clears), false for a touch of an object at rest.
bool Land(bool& throwed, bool& checking);

// The per-frame check itself stays a routine of each object: clang cannot
// build a coroutine outside a class with the fuzzers' instrumentation on.

}  // namespace flight
