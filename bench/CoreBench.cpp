// Cost of the engine core per frame: frame hooks and timed calls.
#include <benchmark/benchmark.h>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace {

using namespace pulp;

class EmptyFrame : public Component {
    PULP_COMPONENT(EmptyFrame)
public:
    void OnFrame() override { benchmark::DoNotOptimize(this); }
};

// One frame of N active components whose OnFrame does nothing.
void BM_EmptyOnFrame(benchmark::State& state) {
    Engine engine(PULP_ASSETS_DIR);
    Scene& scene = engine.NewScene("bench");
    for (int i = 0; i < state.range(0); ++i) scene.CreateObject("o")->AddComponent<EmptyFrame>();
    engine.Frame(1.0f / 60.0f);
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EmptyOnFrame)->Arg(10000);

class Caller : public Component {
    PULP_COMPONENT(Caller)
public:
    int fired = 0;
};

// Schedules N named calls that all come due in the next frame, then runs it.
void BM_TimedCalls(benchmark::State& state) {
    Engine engine(PULP_ASSETS_DIR);
    Scene& scene = engine.NewScene("bench");
    std::vector<Caller*> callers;
    for (int i = 0; i < 100; ++i) callers.push_back(scene.CreateObject("c")->AddComponent<Caller>());
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            Caller* c = callers[i % callers.size()];
            const std::string name = i % 2 ? "StandUp" : "CancelCombo";
            c->CancelInvoke(name);
            c->Invoke(name, 0.001f * static_cast<float>(i % 10), [c] { ++c->fired; });
        }
        engine.Frame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TimedCalls)->Arg(1000);

}  // namespace
