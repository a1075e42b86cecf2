// Frame cost of many fighters: the physics step plus the animation update
// (bones posed, events fired), the engine's own share of a busy level.
// Compare with BM_BulletStep/N, the bare physics step for the same bodies.
#include <benchmark/benchmark.h>

#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace pulp;

// Every fighter walks along the stage at 1.25 units per second when asked.
class Walker : public Component {
    PULP_COMPONENT(Walker)
public:
    void OnFrame() override {
        if (!walking) return;
        object().Translate(Vec3(0.0f, 0.0f, 1.25f * time().deltaTime));
        if (animator) animator->SetFloat("Speed", 1.0f, 0.05f, time().deltaTime);
    }
    bool walking = false;
    Animator* animator = nullptr;
};

void FighterFrame(benchmark::State& state, bool walking) {
    Engine engine(PULP_ASSETS_DIR);
    Scene& scene = engine.NewScene("bench");
    Object* ground = scene.CreateObject("Ground");
    ground->SetLayer(NameToLayer("Environment"));
    ground->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {400, 1, 400};
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Object* root = scene.CreateObject("Fighter");
        root->SetLayer(NameToLayer("Enemy"));
        root->SetPosition({static_cast<float>(i % 20) * 2.0f - 20.0f, 0.0f, static_cast<float>(i / 20) * 2.0f});
        auto* body = root->AddComponent<Rigidbody>();
        body->mass = 4.0f;
        body->freezeRotation = true;
        auto* capsule = root->AddComponent<CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 1.8f;
        capsule->center = {0, 0.9f, 0};
        Object* model = scene.Instantiate("animation/Figure", root->position(), kIdentityRotation, root);
        auto* walker = root->AddComponent<Walker>();
        walker->walking = walking;
        walker->animator = model->GetComponent<Animator>();
    }
    for (int i = 0; i < 30; ++i) engine.Frame(0.02f);  // settle on the ground
    for (auto _ : state) engine.Frame(0.02f);          // one physics step per frame
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_FighterFrame(benchmark::State& state) { FighterFrame(state, false); }
void BM_FighterFrameWalking(benchmark::State& state) { FighterFrame(state, true); }
BENCHMARK(BM_FighterFrame)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FighterFrameWalking)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
