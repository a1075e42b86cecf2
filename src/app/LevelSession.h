#pragma once
// Starting the gameplay scene the way the character menu does: the chosen
// difficulty, level and fighter handed over, then the scene loaded.
#include <optional>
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

// Any other scene (a menu, the splash), loaded as it is. What is given of the
// menu's choice is handed over first, the way StartLevel does, so a front-end
// scene that later loads the level plays that level, difficulty and fighter.
struct SceneRequest {
    std::string scene;
    std::optional<int> level, difficulty;
    std::optional<std::string> fighter;
};
void StartScene(Engine& engine, const SceneRequest& request);

// The first scene of a run and whether it is built as a level. The window
// game opens on the splash; a level, fighter, difficulty or bot asked for goes
// straight into the level, and so does a headless run (bots, balance sweeps and
// tests play levels). A named scene is started as it is, unless a level number
// is given too (then it is built as that level) or it is the gameplay scene.
struct FirstScene {
    std::string name;
    bool level = false;
};
FirstScene ChooseFirstScene(const Options& options);
// The level a run of these options plays, when its first scene is built as a
// level: the saved difficulty stays unless one is given.
LevelRequest LevelFromOptions(const Options& options);
// Starts ChooseFirstScene's scene; ContentError when it is missing or bad.
void StartFromOptions(Engine& engine, const Options& options);

// The scenes the content has, by name ("Level", "TestStage", ...), sorted.
std::vector<std::string> AvailableScenes(const Resources& resources);
// Why `scene` cannot be started: it is not among the content (naming the
// file and the scenes there are). Empty when it is there.
std::string MissingSceneProblem(const Resources& resources, const std::string& scene);

// The level numbers that have a design among the content (Levels/Level1,
// Levels/Level2, ...), in order, looked up through the file service.
std::vector<int> AvailableLevels(const Resources& resources);
// "levels 1 to 6 are there", "levels 1, 2 and 7 are there", "level 3 is there".
std::string DescribeLevels(const std::vector<int>& levels);
// What to tell the player when the command line asks for a level the game
// does not have; empty when it has it or no level was asked for. A level
// whose file is there but broken is bad content, found when it loads.
std::string MissingLevelProblem(const Options& options);
// The same for the first scene of a run.
std::string MissingFirstSceneProblem(const Options& options);

}  // namespace pulp
