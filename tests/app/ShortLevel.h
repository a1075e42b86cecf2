#pragma once
// The game's content plus one short level (a single thug beside the start),
// so program tests that need a run to save get there in a few seconds.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/Json.h"

namespace pulp::test {

constexpr int kShortLevel = 9;

// Made once per test process, removed at exit.
inline const std::filesystem::path& ShortLevelAssets() {
    namespace fs = std::filesystem;
    static const struct Folder {
        fs::path path = fs::temp_directory_path() / ("pulp-short-level-" + std::to_string(::getpid()));
        Folder() {
            fs::remove_all(path);
            fs::copy(PULP_ASSETS_DIR, path, fs::copy_options::recursive);
            std::ifstream in(path / "Levels" / "Level1.json");
            Json level = Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
            Json& design = level["components"][0];
            design["_level"] = kShortLevel;
            design["_waves"] = Json::array({Json{{"_maxSpawnEnemyCount", 1},
                                                 {"stillEnemies", Json::array({Json{{"_enemy", "Enemies/Thug"},
                                                                                    {"_position", {0, 0, 1.5}}}})},
                                                 {"waweEnemies", Json::array()},
                                                 {"bossEnemies", Json::array()},
                                                 {"_endPoint", 4}}});
            std::ofstream(path / "Levels" / ("Level" + std::to_string(kShortLevel) + ".json")) << level.dump();
        }
        ~Folder() { fs::remove_all(path); }
    } folder;
    return folder.path;
}

// The headless bot on the short level, saving into `saveDir`.
inline std::string ShortLevelArgs(const std::filesystem::path& saveDir, int seed = 3) {
    return "--headless --bot --assets " + ShortLevelAssets().string() + " --level " + std::to_string(kShortLevel) +
           " --difficulty 0 --seed " + std::to_string(seed) + " --max-seconds 120 --save-dir " + saveDir.string();
}

// The summary: the last line a headless run printed.
inline Json LastLineJson(const std::string& out) {
    const std::size_t end = out.find_last_not_of('\n');
    if (end == std::string::npos) return Json();
    const std::size_t newline = out.rfind('\n', end);
    const std::size_t start = newline == std::string::npos ? 0 : newline + 1;
    return Json::parse(out.substr(start, end + 1 - start), nullptr, false);
}

}  // namespace pulp::test
