#pragma once
// Physics of a scene: rigid bodies, colliders on named layers, overlap and ray
// queries, contact begin and end. One PhysicsWorld per scene
// (scene.System<PhysicsWorld>()); game code only sees the engine's types.
//
// Each fixed step, in this order:
//   1. colliders and bodies that appeared, went, changed shape or layer are
//      brought into the simulation;
//   2. objects moved by code since the last step are teleported there
//      (velocity kept); kinematic bodies follow their objects;
//   3. velocities, forces and torques set by code are handed over;
//   4. one simulation step of exactly dt (slow motion slows physics);
//   5. dynamic bodies write their pose and velocity back to their objects;
//   6. contact begin / end are delivered for pairs that started or stopped
//      touching in that step, to all components of both objects (and of the
//      body's object when the collider sits on a child).
// A collider that is deactivated or destroyed ends its contacts at once.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace pulp {

class Collider;
class Rigidbody;

struct RayHit {
    float distance = 0.0f;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    Collider* collider = nullptr;
};

// Which pairs of layers collide (symmetric).
class LayerMatrix {
public:
    static LayerMatrix AllCollide();
    // {"collide": {"Player": ["Environment", ...], ...}}: a pair collides when
    // either layer lists the other. ContentError naming the file and path.
    static LayerMatrix FromJson(const Json& json, const std::string& file);

    bool Collides(int a, int b) const;
    void Set(int a, int b, bool collide);
    // The layers that `layer` collides with.
    LayerMask MaskFor(int layer) const;
    bool operator==(const LayerMatrix&) const = default;

private:
    static constexpr int kMaxLayers = 32;
    std::array<LayerMask, kMaxLayers> rows_{};
};

class PhysicsWorld final : public SceneSystem {
public:
    // Reads the layer matrix from the resource "physics/Layers". A missing or
    // bad file is logged (file and path) and every layer collides.
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(float dt) override;

    // Colliders touching an axis-aligned box, triggers included, in creation order.
    std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents, LayerMask mask = kAllLayers);
    // The nearest collider along the ray within maxDistance.
    std::optional<RayHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                  LayerMask mask = kAllLayers, bool hitTriggers = true);

    const LayerMatrix& layerMatrix() const;
    void SetLayerMatrix(const LayerMatrix& matrix);
    Vec3 gravity() const;
    void SetGravity(const Vec3& gravity);

private:
    friend class Rigidbody;
    friend class Collider;
    void Add(Rigidbody* body);
    void Remove(Rigidbody* body);
    void ActivityChanged(Rigidbody* body);
    bool IsSleeping(const Rigidbody& body) const;
    void Add(Collider* collider);
    void Remove(Collider* collider);
    void ActivityChanged(Collider* collider);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Shorthands for game code that has a scene at hand.
struct Physics {
    static std::vector<Collider*> OverlapBox(Scene& scene, const Vec3& center, const Vec3& halfExtents,
                                             LayerMask mask = kAllLayers) {
        return scene.System<PhysicsWorld>().OverlapBox(center, halfExtents, mask);
    }
    static std::optional<RayHit> Raycast(Scene& scene, const Vec3& origin, const Vec3& direction,
                                         float maxDistance, LayerMask mask = kAllLayers, bool hitTriggers = true) {
        return scene.System<PhysicsWorld>().Raycast(origin, direction, maxDistance, mask, hitTriggers);
    }
};

}  // namespace pulp
