#pragma once
// The game in a window: an OpenGL ES 3.0 context through SDL2, the engine's
// frame loop on real time, keyboard, gamepad, mouse and touch, the renderer.
#include "app/CommandLine.h"

namespace pulp {

// Runs until the player quits (or for --frames frames); returns the exit code.
// With no display it prints how to run headless or under Xvfb and returns 4.
int RunWindowGame(const Options& options);

}  // namespace pulp
