// How fast the game simulates: one bot run of level 1 on Easy per iteration,
// reported as game seconds simulated per wall second (one core, Release).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include <unistd.h>

#include "app/Bot.h"
#include "app/LevelSession.h"
#include "app/SaveData.h"
#include "level/GamePlayManager.h"
#include "platform/core/Engine.h"

namespace {

using namespace pulp;

// The counters time only the Drive and Frame loop. Building the level and cleaning up fall outside
// it, though the library's own milliseconds per iteration include them. The eight fixed iterations
// play seeds 1 to 8, so repeated measurements use the same seeds.
void BM_BotLevel1(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("pulp-bench-bot-" + std::to_string(::getpid()));
    double gameSeconds = 0.0, wallSeconds = 0.0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        Engine engine(PULP_ASSETS_DIR, seed);
        SaveData saves(folder);
        LevelRequest request;
        StartLevel(engine, request);
        auto* manager = engine.scene()->FindComponent<GamePlayManager>(true);
        // The engine above took this same seed; the increment moves both on for the next run.
        Bot bot(seed++);
        const auto start = std::chrono::steady_clock::now();
        // A run that never completes the level still ends, at 300 game seconds or about 18000
        // frames.
        while (!manager->_levelCompleted && engine.time().time < 300.0) {
            bot.Drive(engine);
            engine.Frame(1.0f / 60.0f);
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += engine.time().time;
        // saves is declared after engine and so destroyed first; the level scene is replaced while
        // both still exist.
        engine.NewScene("done");
    }
    std::filesystem::remove_all(folder);
    state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0;
    state.counters["game_s_per_run"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BotLevel1)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace
