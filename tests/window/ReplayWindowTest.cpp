// A level recorded in the window plays back on screen frame for frame, and
// the same recording plays headless.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/RunGame.h"
#include "app/ShortLevel.h"

namespace pulp::test {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ReplayWindowTest, ABotRunRecordedInAWideWindowPlaysBackToTheSamePicture) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = fs::temp_directory_path() / ("pulp-replay-window-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Wider than 16:9: the camera's aspect goes into the recording too.
    const std::string window = " --width 1600 --height 720 --frames 240 --save-dir ";
    const auto recorded = RunCommand(OnVirtualDisplay(
        "1600x720x24", std::string(PULP_GAME_BINARY) + " --bot --level 2 --seed 3 --record " + (dir / "run.rep").string() +
                           " --screenshot " + (dir / "recorded.png").string() + window + (dir / "a").string()));
    ASSERT_EQ(recorded.first, 0) << recorded.second;
    const auto replayed = RunCommand(OnVirtualDisplay(
        "1600x720x24", std::string(PULP_GAME_BINARY) + " --replay " + (dir / "run.rep").string() + " --screenshot " +
                           (dir / "replayed.png").string() + window + (dir / "b").string()));
    ASSERT_EQ(replayed.first, 0) << replayed.second;
    EXPECT_FALSE(Bytes(dir / "recorded.png").empty());
    EXPECT_TRUE(Bytes(dir / "recorded.png") == Bytes(dir / "replayed.png")) << "the replay showed another game";

    const auto headless = RunGame("--headless --replay " + (dir / "run.rep").string());
    EXPECT_EQ(headless.first, 0) << headless.second;
    EXPECT_EQ(LastLineJson(headless.second)["frames"], 240) << headless.second;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pulp::test
