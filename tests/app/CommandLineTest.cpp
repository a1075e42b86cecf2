#include <gtest/gtest.h>

#include "app/RunGame.h"

#include <array>
#include <filesystem>
#include <fstream>

#include <unistd.h>
#include <cstdio>
#include <memory>

#include "app/CommandLine.h"
#include "app/LevelSession.h"
#include "platform/core/Json.h"

namespace pulp::test {
namespace {

// A copy of the game's content in a temp folder, for a test to damage, with
// a save folder beside it.
class DamagedAssets {
public:
    DamagedAssets() {
        static int made = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("pulp-damaged-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        std::filesystem::copy(PULP_ASSETS_DIR, root_ / "assets", std::filesystem::copy_options::recursive);
    }
    ~DamagedAssets() { std::filesystem::remove_all(root_); }
    DamagedAssets(const DamagedAssets&) = delete;
    DamagedAssets& operator=(const DamagedAssets&) = delete;

    std::string assets() const { return (root_ / "assets").string(); }
    std::string saves() const { return (root_ / "saves").string(); }
    void Write(const std::string& resource, const std::string& text) const {
        std::ofstream(root_ / "assets" / resource) << text;
    }

private:
    std::filesystem::path root_;
};

bool PrintedASummary(const std::string& out) { return out.find("\"frames\"") != std::string::npos; }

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

TEST(CommandLineTest, TakesFrameTimesFromAMillisecondToATenthOfASecond) {
    const struct {
        const char* value;
        bool taken;
    } cases[] = {{"0.001", true},  {"0.0166667", true}, {"0.00694444", true}, {"0.1", true},
                 {"1e-30", false}, {"1e-9", false},     {"0.0009", false},    {"0.11", false},
                 {"1", false},     {"-0.01", false},    {"inf", false}};
    for (const auto& c : cases) {
        const auto r = ParseCommandLine({"--headless", "--frame-time", c.value});
        if (c.taken) {
            EXPECT_EQ(r.error, "") << c.value;
        } else {
            EXPECT_NE(r.error.find("from 0.001 to 0.1"), std::string::npos) << c.value << ": " << r.error;
        }
    }
}

TEST(ProgramTest, AFrameTimeOutOfRangeIsABadCommandLineAndTheHelpSaysTheRange) {
    // Such runs used to be taken and never ended.
    for (const char* value : {"1e-30", "1e-9", "0.5"}) {
        const auto [code, out] =
            RunGame(std::string("--headless --bot --level 1 --frames 5 --save-dir /tmp/pulp-cli-test --frame-time ") + value);
        EXPECT_EQ(code, 2) << value << ": " << out;
        EXPECT_NE(out.find("the frame time is in seconds, from 0.001 to 0.1"), std::string::npos) << out;
    }
    EXPECT_NE(RunGame("--help").second.find("--frame-time SECONDS  display frame of a headless run, 0.001 to 0.1"),
              std::string::npos);
}

TEST(ProgramTest, ABadLayerMatrixStopsTheGameWithItsFileNamed) {
    const DamagedAssets content;
    for (const char* text : {R"({"collide": {"Player": ["Nobody"]}})", R"({"collide": )"}) {
        content.Write("physics/Layers.json", text);
        const auto [code, out] = RunGame("--headless --bot --level 1 --max-seconds 2 --assets " + content.assets() +
                                         " --save-dir " + content.saves());
        EXPECT_EQ(code, 3) << text << ": " << out;
        EXPECT_NE(out.find("physics/Layers"), std::string::npos) << out;
        EXPECT_FALSE(PrintedASummary(out)) << out;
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
