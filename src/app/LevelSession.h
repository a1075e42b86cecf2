#pragma once
// Starting the gameplay scene the way the character menu does: the chosen
// difficulty, level and fighter handed over, then the scene loaded.
#include <string>

namespace pulp {

class Engine;

struct LevelRequest {
    std::string scene = "Level";
    int level = 1;
    int difficulty = 0;
    std::string fighter;  // fighter template path; empty: the scene's default
};

struct Options;

// Throws ContentError when the scene or the level is bad. The difficulty is
// set in memory only, so a level that fails to load leaves the saves as they were.
void StartLevel(Engine& engine, const LevelRequest& request);

// The first scene of a run: the gameplay scene unless another scene is named
// (a level number always means the gameplay scene, or the named one built as a level).
void StartFromOptions(Engine& engine, const Options& options);

}  // namespace pulp
