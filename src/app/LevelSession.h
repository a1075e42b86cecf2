#pragma once
// Starting the gameplay scene the way the character menu does: the chosen
// difficulty, level and fighter handed over, then the scene loaded.
#include <string>
#include <vector>

namespace pulp {

class Engine;
class Resources;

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

// The level numbers that have a design among the content (Levels/Level1,
// Levels/Level2, ...), in order, looked up through the file service.
std::vector<int> AvailableLevels(const Resources& resources);
// "levels 1 to 6 are there", "levels 1, 2 and 7 are there", "level 3 is there".
std::string DescribeLevels(const std::vector<int>& levels);
// What to tell the player when the command line asks for a level the game
// does not have; empty when it has it or no level was asked for. A level
// whose file is there but broken is bad content, found when it loads.
std::string MissingLevelProblem(const Options& options);

}  // namespace pulp
