// Cost of one physics step with N fighters standing on the ground: bare Bullet
// against the same scene through PhysicsWorld, whose difference is our
// bookkeeping (change checks, pose write-back, contact pairs).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace pulp;

constexpr float kStep = 0.02f;
constexpr float kMass = 70.0f;
constexpr float kRadius = 0.3f;
constexpr float kHeight = 1.8f;  // tip to tip
// 50 steps of 0.02 s let the fighters rest for one simulated second, so the measured steps start
// with ground contacts in place.
constexpr int kSettleSteps = 50;

// Fighters on a grid, far enough apart that they never touch each other.
Vec3 Spot(int i) { return Vec3(static_cast<float>(i % 15) * 1.2f - 8.0f, 0.0f, static_cast<float>(i / 15) * 1.2f - 8.0f); }

// The baseline: the same ground, capsules, mass and spots as FighterScene, built directly in
// Bullet. A change to one scene must be made in the other too, or the difference between the two
// figures stops meaning anything.
void BM_BulletStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));

    // Bullet takes half extents, so this is the 40 x 1 x 40 box of FighterScene. Centred at y =
    // -0.5, its top lies at y = 0.
    btBoxShape groundShape(btVector3(20, 0.5f, 20));
    // Zero mass makes the body static, so gravity does not move it.
    btRigidBody ground(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &groundShape));
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addRigidBody(&ground);

    // Bullet's capsule height leaves out the two round caps: 1.8 - 2 * 0.3 = 1.2.
    btCapsuleShape capsule(kRadius, kHeight - 2 * kRadius);
    btVector3 inertia(0, 0, 0);
    capsule.calculateLocalInertia(kMass, inertia);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < n; ++i) {
        auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(kMass, nullptr, &capsule, inertia));
        const Vec3 p = Spot(i);
        // The body's origin is the middle of the capsule, so 0.9 up puts its lower tip on the
        // ground.
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, kHeight / 2, p.z)));
        // No turning on any axis, the counterpart of freezeRotation; otherwise the capsules could
        // topple.
        body->setAngularFactor(0.0f);
        // As PhysicsWorld does: bodies driven by code never sleep.
        body->forceActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
    }
    // With zero substeps allowed, Bullet advances by exactly the time given, one step per call,
    // with no accumulator or interpolation.
    for (int i = 0; i < kSettleSteps; ++i) world.stepSimulation(kStep, 0, kStep);
    for (auto _ : state) world.stepSimulation(kStep, 0, kStep);
    state.SetItemsProcessed(state.iterations() * n);

    // The world holds plain pointers, and bodies is destroyed before it, so each body has to be
    // taken out while it is still alive.
    for (auto& body : bodies) world.removeRigidBody(body.get());
    world.removeRigidBody(&ground);
}
BENCHMARK(BM_BulletStep)->Arg(10)->Arg(50)->Arg(200);

// The engine owns the scene, while physics and fighters only point into it, so they are valid as
// long as this struct lives and keeps its scene. The constructor returns with the fighters already
// settled.
struct FighterScene {
    explicit FighterScene(int n) : engine(PULP_ASSETS_DIR) {
        Scene& scene = engine.NewScene("bench");
        Object* ground = scene.CreateObject("Ground");
        ground->SetLayer(NameToLayer("Environment"));
        ground->SetPosition(Vec3(0, -0.5f, 0));
        ground->AddComponent<BoxCollider>()->size = Vec3(40, 1, 40);
        for (int i = 0; i < n; ++i) {
            Object* o = scene.CreateObject("Fighter");
            o->SetLayer(NameToLayer("Enemy"));
            o->SetPosition(Spot(i));
            auto* body = o->AddComponent<Rigidbody>();
            body->mass = kMass;
            body->freezeRotation = true;
            auto* shape = o->AddComponent<CapsuleCollider>();
            // The object's origin is at the feet, so the collider is raised by half its height.
            shape->center = Vec3(0, kHeight / 2, 0);
            shape->radius = kRadius;
            shape->height = kHeight;
            fighters.push_back(o);
        }
        // Stepping the physics system directly, not through Engine::Frame, keeps hooks and
        // animation out of the figure.
        physics = &scene.System<PhysicsWorld>();
        for (int i = 0; i < kSettleSteps; ++i) physics->FixedStep(kStep);
    }
    Engine engine;
    PhysicsWorld* physics = nullptr;
    std::vector<Object*> fighters;
};

// Nobody moves between steps here, so this is the cost of a resting crowd.
void BM_PhysicsWorldStep(benchmark::State& state) {
    FighterScene s(static_cast<int>(state.range(0)));
    for (auto _ : state) s.physics->FixedStep(kStep);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PhysicsWorldStep)->Arg(10)->Arg(50)->Arg(200);

// The game's usual case: every fighter walked by code before the step, so each
// one is teleported in and written back.
void BM_PhysicsWorldStepWalking(benchmark::State& state) {
    FighterScene s(static_cast<int>(state.range(0)));
    float dz = 0.01f;
    for (auto _ : state) {
        for (Object* o : s.fighters) o->Translate(Vec3(0, 0, dz));
        // Turning round after each step keeps everyone within 0.01 of the starting spot, however
        // many iterations run, so neighbours never drift into contact.
        dz = -dz;
        s.physics->FixedStep(kStep);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PhysicsWorldStepWalking)->Arg(10)->Arg(50)->Arg(200);

}  // namespace
