#pragma once
#include <cstdint>

namespace pulp {

// The clock of the running game, as components read it (Component::time()).
// Only the engine writes it: scale changes go through Engine::SetTimeScale,
// StartSlowMotion and EndSlowMotion, so no component can undo another's.
struct Time {
    static constexpr float kTickSeconds = 1.0f / 60.0f;  // one simulation tick

    float deltaTime = 0.0f;          // scaled time of this tick (seconds)
    float unscaledDeltaTime = 0.0f;  // real time of this tick
    float fixedDeltaTime = kTickSeconds;  // physics step, on scaled time
    float timeScale = 1.0f;          // effective global scale: 0 paused, below 1 in slow motion
    bool paused = false;             // the game's own pause (scale 0)
    float maximumDeltaTime = 1.0f / 3.0f;  // a longer stall of the display is cut to this
    int maxTicksPerFrame = 8;        // a slow machine slows the game instead of spiralling
    int maxFixedStepsPerTick = 8;
    double time = 0.0;               // game seconds since the start (scaled)
    double unscaledTime = 0.0;       // real seconds since the start, in ticks
    std::int64_t frameCount = 0;     // ticks run so far
    std::int64_t displayFrames = 0;  // display frames drawn (or stepped headless)
    // How far real time has gone into the next tick (0..1), for drawing
    // between two ticks on displays faster than the tick.
    float interpolation = 0.0f;
    int targetFrameRate = -1;        // display frames per second; -1: as vsync or the machine allows
};

}  // namespace pulp
