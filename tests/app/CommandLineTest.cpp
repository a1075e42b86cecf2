#include <gtest/gtest.h>

#include "app/RunGame.h"

#include <array>
#include <filesystem>

#include <unistd.h>
#include <cstdio>
#include <memory>

#include "app/CommandLine.h"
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
                 {"--level 8", "Enemies/NoSuchEnemy"}};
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

}  // namespace
}  // namespace pulp::test
