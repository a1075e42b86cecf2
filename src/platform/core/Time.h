#pragma once
#include <cstdint>

namespace pulp {

// The clock of the running game. The engine writes it once per frame; game
// code reads it through Component::time().
struct Time {
    float deltaTime = 0.0f;          // scaled frame time (seconds)
    float unscaledDeltaTime = 0.0f;  // real frame time
    float fixedDeltaTime = 0.02f;    // physics step
    float timeScale = 1.0f;          // global time scale (slow motion lowers it)
    float maximumDeltaTime = 1.0f / 3.0f;  // a long stall is cut to this
    int maxFixedStepsPerFrame = 8;   // a slow machine slows the game instead of spiralling
    double time = 0.0;               // game seconds since the start (scaled)
    double unscaledTime = 0.0;       // real seconds since the start
    std::int64_t frameCount = 0;
    int targetFrameRate = -1;        // -1: as fast as vsync or the machine allows
};

}  // namespace pulp
