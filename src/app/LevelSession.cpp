/*
 * Decides what the game starts with and puts it in place. ChooseFirstScene turns the options into
 * a scene name and whether it is played as a level; StartFromOptions follows that choice into
 * StartLevel or StartScene. Both leave the difficulty in the bound store and the level and fighter
 * in GlobalVariables, and load the scene last. The remaining functions look up which levels and
 * scenes exist and put a missing one into words.
 */
#include "app/LevelSession.h"

#include "app/CommandLine.h"
#include "level/Config.h"
#include "level/DataFunctions.h"
#include "level/GlobalVariables.h"
#include "platform/core/Engine.h"
#include "platform/core/ContentError.h"
#include "platform/core/Resources.h"

namespace pulp {

// Everything is set before LoadScene, so code that reads these values while the scene loads finds
// the new ones. With no store bound the difficulty is skipped and the rest goes ahead. The fighter
// is overwritten even by an empty string.
void StartLevel(Engine& engine, const LevelRequest& request) {
    if (ProtectedStore* store = DataFunctions::Bound())
        store->SetInt(std::string(Config::PP_Diffuculty), Config::DifficultyIndex(request.difficulty));
    GlobalVariables::_level = request.level;
    GlobalVariables::_player = request.fighter;
    engine.LoadScene(request.scene);
}

}  // namespace pulp

namespace pulp {

// Unlike StartLevel, changes only what the request holds; an absent value keeps what was there
// before. The tests ask for presence, not for a nonzero value, so difficulty 0 is stored too.
void StartScene(Engine& engine, const SceneRequest& request) {
    if (request.difficulty)
        if (ProtectedStore* store = DataFunctions::Bound())
            store->SetInt(std::string(Config::PP_Diffuculty), Config::DifficultyIndex(*request.difficulty));
    if (request.level) GlobalVariables::_level = *request.level;
    if (request.fighter) GlobalVariables::_player = *request.fighter;
    engine.LoadScene(request.scene);
}

FirstScene ChooseFirstScene(const Options& options) {
    // A named scene wins over everything else. It counts as a level if it is "Level" or a level
    // number came with it: scene "Arena" with level 3 gives {"Arena", true}, without the number
    // {"Arena", false}.
    if (!options.scene.empty()) return {options.scene, options.scene == "Level" || options.level > 0};
    // Difficulty is compared with >= 0 because 0 is a real choice and -1 means not given.
    const bool levelAsked = options.level > 0 || !options.fighter.empty() || options.difficulty >= 0 || options.bot;
    if (options.headless || levelAsked) return {"Level", true};
    return {"Splash", false};
}

void StartFromOptions(Engine& engine, const Options& options) {
    const FirstScene first = ChooseFirstScene(options);
    // Checked before anything is stored, so a wrong scene name leaves difficulty, level and
    // fighter untouched.
    if (const std::string problem = MissingSceneProblem(engine.resources(), first.name); !problem.empty())
        throw ContentError("scenes/" + first.name, "", problem);
    if (!first.level) {
        // No level number is passed on, because any level above 0 would have made this a level
        // start.
        SceneRequest request;
        request.scene = first.name;
        if (options.difficulty >= 0) request.difficulty = options.difficulty;
        if (!options.fighter.empty()) request.fighter = options.fighter;
        StartScene(engine, request);
        return;
    }
    StartLevel(engine, LevelFromOptions(options));
}

// Fills the gaps for a level start: no level means level 1, and no difficulty means the stored
// one, so StoredDifficulty is asked only when needed.
LevelRequest LevelFromOptions(const Options& options) {
    LevelRequest request;
    request.scene = ChooseFirstScene(options).name;
    request.level = options.level > 0 ? options.level : 1;
    request.difficulty = options.difficulty >= 0 ? options.difficulty
                                                 : DataFunctions::StoredDifficulty();
    request.fighter = options.fighter;
    return request;
}

}  // namespace pulp

namespace pulp {

// The result is in ascending order and may have gaps, which is the order DescribeLevels needs to
// find its runs.
std::vector<int> AvailableLevels(const Resources& resources) {
    std::vector<int> levels;
    for (int level = 1; level <= kMostLevels; ++level)
        if (resources.Exists("Levels/Level" + std::to_string(level))) levels.push_back(level);
    return levels;
}

std::string DescribeLevels(const std::vector<int>& levels) {
    if (levels.empty()) return "no level is there";
    // Runs of three or more read as a span.
    std::vector<std::string> parts;
    // Each pass takes one run of consecutive numbers, from i to j. For 1, 2, 3, 5, 6 the first run
    // has j - i = 2 and becomes "1 to 3"; the second has 1 and stays "5" and "6". The result is
    // "levels 1 to 3, 5 and 6 are there".
    for (std::size_t i = 0; i < levels.size();) {
        std::size_t j = i;
        while (j + 1 < levels.size() && levels[j + 1] == levels[j] + 1) ++j;
        if (j - i >= 2) {
            parts.push_back(std::to_string(levels[i]) + " to " + std::to_string(levels[j]));
        } else {
            for (std::size_t k = i; k <= j; ++k) parts.push_back(std::to_string(levels[k]));
        }
        i = j + 1;
    }
    std::string list = parts[0];
    for (std::size_t i = 1; i < parts.size(); ++i) list += (i + 1 == parts.size() ? " and " : ", ") + parts[i];
    // Counts levels, not parts: 1 to 3 is a single part but still takes the plural.
    const bool one = levels.size() == 1;
    return (one ? "level " : "levels ") + list + (one ? " is there" : " are there");
}

namespace {

// "A", "A and B", "A, B and C".
std::string ListInWords(const std::vector<std::string>& words) {
    std::string list;
    for (std::size_t i = 0; i < words.size(); ++i)
        list += (i == 0 ? "" : i + 1 == words.size() ? " and " : ", ") + words[i];
    return list;
}

}  // namespace

std::vector<std::string> AvailableScenes(const Resources& resources) { return resources.NamesIn("scenes"); }

// An empty result means the scene exists; callers test for that.
std::string MissingSceneProblem(const Resources& resources, const std::string& scene) {
    if (resources.Exists("scenes/" + scene)) return {};
    const std::vector<std::string> scenes = AvailableScenes(resources);
    return "scene \"" + scene + "\" does not exist (no scenes/" + scene + ".json among the content); " +
           (scenes.empty() ? std::string("there are no scenes") : "the scenes are " + ListInWords(scenes));
}

std::string MissingFirstSceneProblem(const Options& options) {
    const Resources resources(Resources::FindRoot(options.assetsDir, options.programPath));
    return MissingSceneProblem(resources, ChooseFirstScene(options).name);
}

// Only a level that was asked for is looked up, so the fallback to level 1 is not checked here.
std::string MissingLevelProblem(const Options& options) {
    if (options.level <= 0) return {};
    const Resources resources(Resources::FindRoot(options.assetsDir, options.programPath));
    if (resources.Exists("Levels/Level" + std::to_string(options.level))) return {};
    return "level " + std::to_string(options.level) + " does not exist; " + DescribeLevels(AvailableLevels(resources));
}

}  // namespace pulp
