// A level recorded in the window plays back on screen frame for frame, and
// the same recording plays headless.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/RunGame.h"
#include "app/ShortLevel.h"
#include "platform/core/Json.h"

namespace pulp::test {
namespace {

namespace fs = std::filesystem;

// Runs the game binary as a child process and judges it by what it leaves behind: an exit code,
// printed JSON and screenshots. One test records a bot run and feeds the recording to two further
// runs, so the recording has to succeed first. The other stays in a single run and compares two
// sets of probe values printed along the way. Each works in its own temporary directory, and a
// file that can't be opened reads as an empty string.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ReplayWindowTest, ABotRunRecordedInAWideWindowPlaysBackToTheSamePicture) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = fs::temp_directory_path() / ("pulp-replay-window-" + std::to_string(::getpid()));
    // The directory name repeats if a process id is reused, and a failed ASSERT returns before the
    // removal at the end, so leftovers are cleared first.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Wider than 16:9: the camera's aspect goes into the recording too.
    const std::string window = " --width 1600 --height 720 --frames 240 --save-dir ";
    // The two windowed runs get separate save directories, a and b, so nothing saved while
    // recording can reach the replay. The replay command names no level, seed or bot.
    const auto recorded = RunCommand(OnVirtualDisplay(
        "1600x720x24", std::string(PULP_GAME_BINARY) + " --bot --level 2 --seed 3 --record " + (dir / "run.rep").string() +
                           " --screenshot " + (dir / "recorded.png").string() + window + (dir / "a").string()));
    ASSERT_EQ(recorded.first, 0) << recorded.second;
    const auto replayed = RunCommand(OnVirtualDisplay(
        "1600x720x24", std::string(PULP_GAME_BINARY) + " --replay " + (dir / "run.rep").string() + " --screenshot " +
                           (dir / "replayed.png").string() + window + (dir / "b").string()));
    ASSERT_EQ(replayed.first, 0) << replayed.second;
    // Two missing screenshots would both read as empty and compare equal below, so one must be
    // shown to have content.
    EXPECT_FALSE(Bytes(dir / "recorded.png").empty());
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both binary files on a failure.
    EXPECT_TRUE(Bytes(dir / "recorded.png") == Bytes(dir / "replayed.png")) << "the replay showed another game";

    // No frame count is passed here, unlike in the windowed runs, yet the summary must still
    // report 240.
    const auto headless = RunGame("--headless --replay " + (dir / "run.rep").string());
    EXPECT_EQ(headless.first, 0) << headless.second;
    EXPECT_EQ(LastLineJson(headless.second)["frames"], 240) << headless.second;
    fs::remove_all(dir);
}

// WATCH on an end panel plays the level just played again, the same game
// tick for tick, then leaves for the character menu.
TEST(ReplayWindowTest, AnEndPanelsWatchPlaysTheLevelAgainThenTheCharacterMenu) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    // Both tests may share one process id, so the prefix keeps their directories apart.
    const fs::path dir = fs::temp_directory_path() / ("pulp-watch-window-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Walk into the first enemies and punch, then the game-over panel's
    // WATCH after tick 182: the replay's tick 170 is then the scenario's
    // frame 352. The enemies decide by the level's own random rolls.
    std::ofstream(dir / "watch.json") << R"({"scene": "Level", "level": 1, "seed": 2, "frames": 560, "steps": [
        {"frame": 1, "set": {"Player/PlayerControl._waitForInput": false}},
        {"frame": 10, "axis": {"Keyboard Left-Right": 1}},
        {"frame": 110, "axis": {"Keyboard Left-Right": 0}},
        {"frame": 120, "press": ["Z"]}, {"frame": 135, "press": ["Z"]}, {"frame": 150, "press": ["X"]},
        {"frame": 170, "probe": "played", "read": ["Player.position", "Player/CharacterControl._currentHealth",
                                                   "W1_Still1.position", "W1_Still2.position",
                                                   "W1_Still1/CharacterControl._currentHealth"]},
        {"frame": 180, "set": {"GameOver.active": true}},
        {"frame": 182, "tap": "GameOver/RightSide/Watch"},
        {"frame": 352, "probe": "watched", "read": ["Player.position", "Player/CharacterControl._currentHealth",
                                                    "W1_Still1.position", "W1_Still2.position",
                                                    "W1_Still1/CharacterControl._currentHealth"]}]})";
    const auto [code, out] = RunCommand(OnVirtualDisplay(
        "1280x720x24", std::string(PULP_GAME_BINARY) + " --scenario " + (dir / "watch.json").string() +
                           " --screenshot " + (dir / "end.png").string() + " --save-dir " + (dir / "saves").string() +
                           " --verbose 2>&1"));
    ASSERT_EQ(code, 0) << out;
    Json played, watched;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // With exceptions turned off, a line that isn't JSON gives a discarded value. It fails
        // is_object(), which also has to come before value(), since that throws on anything but an
        // object.
        const Json j = Json::parse(line, nullptr, false);
        if (j.is_object() && j.value("probe", "") == "played") played = j["values"];
        if (j.is_object() && j.value("probe", "") == "watched") watched = j["values"];
    }
    // Both variables start as null, so without this check two absent probes would count as equal.
    // If only the second is absent, the comparison below fails.
    ASSERT_TRUE(played.is_object()) << out;
    EXPECT_EQ(watched, played) << "the level watched again is not the one played";
    EXPECT_NE(out.find("replay stopped: the recording is over"), std::string::npos) << out;
    EXPECT_EQ(LastLineJson(out)["scene"], "Menu") << out;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pulp::test
