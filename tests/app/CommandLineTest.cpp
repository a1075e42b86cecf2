#include <gtest/gtest.h>

#include "app/RunGame.h"

#include <array>
#include <filesystem>

#include <unistd.h>
#include <cstdio>
#include <memory>

#include "app/CommandLine.h"
#include "app/LevelSession.h"
#include "platform/core/Json.h"

namespace pulp::test {
namespace {

TEST(CommandLineTest, ReadsTheHeadlessOptions) {
    const auto r = ParseCommandLine({"--headless", "--seed", "42", "--frame-time=0.02", "--max-seconds", "5",
                                     "--save-dir", "/tmp/x", "--scene", "Empty"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_FLOAT_EQ(r.options.frameTime, 0.02f);
    EXPECT_DOUBLE_EQ(r.options.maxSeconds, 5.0);
    EXPECT_EQ(r.options.saveDir, "/tmp/x");
    EXPECT_EQ(r.options.scene, "Empty");
}

TEST(CommandLineTest, RejectsUnknownAndMalformedOptions) {
    const std::vector<std::vector<std::string>> bad{
        {"--bogus"}, {"--seed"}, {"--seed", "seven"}, {"--frame-time", "0"}, {"--frame-time", "nan"},
        {"--max-seconds", "-1"}, {"--frames", "1.5"}, {"--save-dir", ""}, {"--headless=yes"}};
    for (const auto& args : bad) {
        const auto r = ParseCommandLine(args);
        EXPECT_NE(r.error, "") << args[0];
    }
}


TEST(ProgramTest, HeadlessRunEndsWithOneSummaryLine) {
    const auto [code, out] = RunGame("--headless --scene Empty --seed 9 --max-seconds 2 --save-dir /tmp/pulp-cli-test");
    ASSERT_EQ(code, 0) << out;
    const auto lastLine = out.substr(out.rfind('\n', out.size() - 2) + 1);
    const Json summary = Json::parse(lastLine);
    EXPECT_EQ(summary["frames"], 120);
    EXPECT_NEAR(summary["game_seconds"].get<double>(), 2.0, 1e-4);
    EXPECT_EQ(summary["seed"], 9);
    EXPECT_TRUE(summary.contains("wall_seconds"));
}

TEST(ProgramTest, ExitCodesForHelpVersionBadOptionsAndBadContent) {
    EXPECT_EQ(RunGame("--help").first, 0);
    EXPECT_NE(RunGame("--help").second.find("usage"), std::string::npos);
    EXPECT_EQ(RunGame("--version").first, 0);
    const auto [code, out] = RunGame("--headless --frobnicate");
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find("--frobnicate"), std::string::npos);
    EXPECT_EQ(RunGame("--headless --scene NoSuchScene --save-dir /tmp/pulp-cli-test").first, 3);
}

TEST(ProgramTest, ABadLevelStopsWithItsFileNamedExitThreeAndNoSaveWritten) {
    const struct {
        const char* args;
        const char* named;
    } cases[] = {{"--scene LevelNoSpawn --level 1", "PlayerSpawnPos"},
                 {"--level 7", "Levels/Level7"},
                 {"--level 8", "Enemies/NoSuchEnemy"},
                 {"--scene LevelEmptyEnemy --level 1", "scenes/LevelEmptyEnemy at /_waves/0/stillEnemies/1/_enemy"},
                 {"--scene NumberTooLarge --level 1", "scenes/NumberTooLarge: malformed JSON at line 3, column"}};
    for (const auto& c : cases) {
        const std::string dir = "/tmp/pulp-bad-level-" + std::to_string(::getpid());
        std::filesystem::remove_all(dir);
        const auto [code, out] = RunGame(std::string("--headless --assets ") + PULP_TEST_DATA + "/assets " + c.args +
                                         " --difficulty 2 --save-dir " + dir);
        EXPECT_EQ(code, 3) << out;
        EXPECT_NE(out.find(c.named), std::string::npos) << out;
        EXPECT_FALSE(std::filesystem::exists(dir + "/protected.json")) << c.args;
        std::filesystem::remove_all(dir);
    }
}

TEST(ProgramTest, ALevelTheGameDoesNotHaveIsABadCommandLineThatSaysWhichLevelsThereAre) {
    const struct {
        std::string assets;
        const char* level;
        const char* said;
    } cases[] = {{PULP_ASSETS_DIR, "7", "pulpstreet: level 7 does not exist; levels 1 to 6 are there\n"},
                 {PULP_TEST_DATA "/assets", "9", "pulpstreet: level 9 does not exist; levels 1, 2, 7 and 8 are there\n"}};
    for (const auto& c : cases) {
        const std::string dir = "/tmp/pulp-no-level-" + std::to_string(::getpid());
        std::filesystem::remove_all(dir);
        // The window game says it too, before it opens a window or looks for a display.
        for (const char* mode : {"--headless", "--headless --bot", "--touch"}) {
            const auto [code, out] = RunGame(std::string(mode) + " --assets " + c.assets + " --level " + c.level +
                                             " --save-dir " + dir);
            EXPECT_EQ(code, 2) << mode << ": " << out;
            EXPECT_EQ(out, c.said) << mode;
        }
        EXPECT_FALSE(std::filesystem::exists(dir));
    }
}

TEST(LevelListTest, SaysWhichLevelsThereAreInFewWords) {
    const struct {
        std::vector<int> levels;
        const char* said;
    } cases[] = {{{}, "no level is there"},
                 {{3}, "level 3 is there"},
                 {{1, 2}, "levels 1 and 2 are there"},
                 {{1, 2, 3, 4, 5, 6}, "levels 1 to 6 are there"},
                 {{1, 2, 7, 8}, "levels 1, 2, 7 and 8 are there"},
                 {{1, 2, 3, 5, 7, 8, 9}, "levels 1 to 3, 5 and 7 to 9 are there"}};
    for (const auto& c : cases) EXPECT_EQ(DescribeLevels(c.levels), c.said);
}

}  // namespace
}  // namespace pulp::test
