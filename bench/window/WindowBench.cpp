// Frames per second in a real window: a bare clear-and-swap loop beside the
// busy street (the demo scene plus a crowd of fighters, each with its shadow
// and a spark burst), the level mid-fight as the game draws it, all in one run
// at one screen size (PULP_BENCH_SIZE, default 1280x720), and the cold start
// of the game to its first drawn frame. Run it under Xvfb where there is no
// display; bench/window.sh runs it at a laptop's and a phone's size and
// prints the mid-fight / bare ratio of each:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/pulp_window_bench
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <cstring>
#include <string>

#include <filesystem>

#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/UILayout.h"
#include "platform/sdl/Gl.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/UIRenderer.h"

namespace {

// The screen size of the run: PULP_BENCH_SIZE=WIDTHxHEIGHT, 1280x720 unless given.
struct Size {
    int width = 1280, height = 720;
    Size() {
        const char* v = std::getenv("PULP_BENCH_SIZE");
        int w = 0, h = 0;
        if (v && std::sscanf(v, "%dx%d", &w, &h) == 2 && w >= 64 && h >= 64) width = w, height = h;
    }
};
const Size kSize;
const int kWidth = kSize.width, kHeight = kSize.height;

// One window for the whole run, vsync off so the figures are the machine's.
struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    Window() {
        // Mesa paces swaps to 60 Hz by default even on a virtual screen; the bare loop must not be capped.
        setenv("vblank_mode", "0", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        // As the game: GLES through EGL, multisampled in the renderer's own target.
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
        if (window) context = SDL_GL_CreateContext(window);
        if (context) SDL_GL_SetSwapInterval(0);
    }
    ~Window() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    void Pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
    }
};

Window& TheWindow() {
    static Window w;
    return w;
}

void ClearAndSwap(benchmark::State& state) {
    Window& w = TheWindow();
    if (!w.context) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    for (auto _ : state) {
        w.Pump();
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(w.window);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(ClearAndSwap)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BusyStreet(benchmark::State& state) {
    Window& w = TheWindow();
    if (!w.context) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    pulp::Engine engine(PULP_ASSETS_DIR);
    engine.LoadScene("RenderDemo");
    pulp::Scene& scene = *engine.scene();
    // A crowd along the street: forty more fighters, each with a burst that keeps sparking.
    const int crowd = static_cast<int>(state.range(0));
    for (int i = 0; i < crowd; ++i) {
        const pulp::Vec3 at(-3.0f + (i % 4) * 2.0f, 0.0f, -9.0f + (i / 4) * 1.8f);
        pulp::Object* f = scene.Instantiate("demo/Fighter", at, pulp::QuatFromEuler(pulp::Vec3(0, i % 2 ? 180 : 0, 0)));
        pulp::Object* spark = scene.CreateObject("Spark", f);
        spark->SetLocalPosition(pulp::Vec3(0, 1.5f, 0.4f));
        auto* b = spark->AddComponent<pulp::ParticleBurst>();
        b->loopInterval = 0.5f + 0.01f * i;
        b->additive = true;
        b->Play();
    }
    pulp::Renderer renderer;
    pulp::UIRenderer ui;
    std::string error;
    renderer.SetSamples(4);
    if (!renderer.Init(error) || !ui.Init(PULP_ASSETS_DIR, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    long long drawCalls = 0, instances = 0;
    engine.SetDrawHook([&](pulp::Scene& s) {
        renderer.Draw(s, kWidth, kHeight);
        ui.Begin(kWidth, kHeight, &renderer.stats());
        ui.DrawScene(s, pulp::UIScreen::Of(pulp::Vec2(kWidth, kHeight)));
        ui.EndFrame();
        drawCalls += renderer.stats().drawCalls;
        instances += renderer.stats().instances;
    });
    for (auto _ : state) {
        w.Pump();
        engine.Frame(1.0f / 60.0f);
        SDL_GL_SwapWindow(w.window);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = static_cast<double>(drawCalls) / frames;
    state.counters["meshes"] = static_cast<double>(instances) / frames;
}
BENCHMARK(BusyStreet)->Arg(0)->Arg(40)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();

// The gameplay scene mid-fight, as the game itself runs it: level 1 with the
// bot playing, 600 fixed-time frames, the game's own frame counter read back.
void LevelMidFight(benchmark::State& state) {
    const std::string saves = "/tmp/pulp-bench-level-" + std::to_string(::getpid());
    double fps = 0.0, drawCalls = 0.0;
    for (auto _ : state) {
        std::filesystem::remove_all(saves);
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(
            popen((std::string("vblank_mode=0 " PULP_GAME_BINARY " --level 1 --bot --frames 600 --width ") +
                   std::to_string(kWidth) + " --height " + std::to_string(kHeight) + " --screenshot " + saves +
                   ".png --save-dir " + saves + " 2>/dev/null")
                      .c_str(),
                  "r"),
            pclose);
        std::string out;
        std::array<char, 4096> buffer{};
        while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get())) out.append(buffer.data(), n);
        const auto summary = out.rfind("{\"frames\"");
        if (summary == std::string::npos) {
            state.SkipWithError("the game printed no summary (run under xvfb-run)");
            return;
        }
        const std::string line = out.substr(summary);
        auto number = [&](const char* key) {
            const auto at = line.find(key);
            return at == std::string::npos ? 0.0 : std::atof(line.c_str() + at + std::strlen(key));
        };
        fps += number("\"fps\":");
        drawCalls += number("\"draw_calls_per_frame\":");
    }
    std::filesystem::remove_all(saves);
    std::remove((saves + ".png").c_str());
    state.counters["fps"] = fps / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = drawCalls / static_cast<double>(state.iterations());
}
BENCHMARK(LevelMidFight)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// The whole program, from starting the process to its first frame on screen.
void ColdStartToFirstFrame(benchmark::State& state) {
    double firstFrame = 0;
    for (auto _ : state) {
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(
            popen(PULP_GAME_BINARY " --scene RenderDemo --frames 1 --save-dir /tmp/pulp-bench-save 2>/dev/null", "r"),
            pclose);
        std::string out;
        std::array<char, 4096> buffer{};
        while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get())) out.append(buffer.data(), n);
        const auto at = out.find("\"first_frame_seconds\":");
        if (at == std::string::npos) {
            state.SkipWithError(("no summary from the game: " + out).c_str());
            return;
        }
        firstFrame += std::stod(out.substr(at + 22));
    }
    state.counters["first_frame_ms"] = 1000.0 * firstFrame / static_cast<double>(state.iterations());
}
BENCHMARK(ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
