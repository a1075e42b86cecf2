// A recorded run plays back to the same game: the same summary and the same
// per-second state hash, from the saves it was recorded on, without touching
// the player's saves. A recording that cannot be played says why and exits 3.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "app/Bot.h"
#include "app/HeadlessRunner.h"
#include "app/LevelSession.h"
#include "app/Replay.h"
#include "app/SaveData.h"
#include "app/StateHash.h"
#include "level/Config.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/UI.h"
#include "platform/core/Json.h"
#include "platform/io/Preferences.h"
#include "RunGame.h"
#include "ShortLevel.h"

namespace pulp::test {
namespace {

namespace fs = std::filesystem;

fs::path Scratch(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("pulp-replay-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file of a folder and its bytes.
std::map<std::string, std::string> Contents(const fs::path& dir) {
    std::map<std::string, std::string> files;
    if (!fs::exists(dir)) return files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = Read(e.path());
    return files;
}

Json SummaryOf(const std::pair<int, std::string>& run) {
    Json summary = LastLineJson(run.second);
    EXPECT_EQ(run.first, 0) << run.second;
    EXPECT_TRUE(summary.is_object()) << run.second;
    if (summary.is_object()) summary.erase("wall_seconds");
    return summary;
}

class RecordedRunTest : public ::testing::TestWithParam<int> {};

TEST_P(RecordedRunTest, ReplaysToTheSameSummaryAndStateHashAndLeavesTheSavesAlone) {
    const int level = GetParam();
    const fs::path dir = Scratch("level" + std::to_string(level));
    const fs::path saves = dir / "saves", recording = dir / "run.rep", home = dir / "home";
    // Oranges saved before the level: the summary reads the total back from
    // the disk, so a replay that started from other saves would print another.
    {
        ProtectedStore store(SaveFiles::ProtectedPath(saves), SaveFiles::InstallKeyPath(saves));
        store.SetInt(std::string(Config::PP_Orange_Count), 150);
        ASSERT_TRUE(store.Save());
    }
    const Json recorded = SummaryOf(RunGame("--headless --bot --level " + std::to_string(level) +
                                            " --difficulty 1 --seed 4 --max-seconds 90 --save-dir " + saves.string() +
                                            " --record " + recording.string()));
    ASSERT_TRUE(recorded.contains("state_hash"));
    EXPECT_GE(recorded["total_oranges"].get<int>(), 150) << "the saved oranges count";

    const auto savedAfterRecording = Contents(saves);
    // At another display rate, too: the game ticks at 60 Hz whatever the frame.
    EXPECT_EQ(SummaryOf(RunGame("--headless --replay " + recording.string() + " --frame-time 0.0333333 --save-dir " +
                                saves.string())),
              recorded);
    EXPECT_EQ(Contents(saves), savedAfterRecording) << "a replay wrote into the save folder it was given";

    // Nor does one without --save-dir write into the user's data folder.
    fs::create_directories(home);
    EXPECT_EQ(SummaryOf(RunCommand("HOME=" + home.string() + " XDG_DATA_HOME= " + PULP_GAME_BINARY +
                                   " --headless --replay " + recording.string() + " 2>&1")),
              recorded);
    EXPECT_TRUE(Contents(home).empty()) << "a replay wrote into the user's data folder";
    fs::remove_all(dir);
}

// A crowded street with weapons and crates, a level with a boss, and a later one.
INSTANTIATE_TEST_SUITE_P(Levels, RecordedRunTest, ::testing::Values(1, 3, 6));

// A hand-written recording of level 1: stand, walk right, punch once.
constexpr const char* kHead =
    R"({"pulpstreet_replay":1,"game":")" PULP_VERSION
    R"(","seed":2,"scene":"Level","level":1,"difficulty":0,"fighter":"","saved":{},"plain":{}})";
constexpr const char* kBody =
    "{\"tick\":1,\"aspect\":1.7777777910232544}\n"
    "{\"tick\":5,\"axes\":{\"Keyboard Left-Right\":1.0}}\n"
    "{\"tick\":20,\"down\":[\"Z\"],\"axes\":{\"Keyboard Left-Right\":0.0}}\n"
    "{\"tick\":21,\"up\":[\"Z\"]}\n";
constexpr const char* kEnd = "{\"end\":40}\n";

TEST(ProgramReplay, AHandWrittenRecordingPlaysItsTicksAndABadOneIsNamedWithItsProblem) {
    const fs::path dir = Scratch("bad");
    const std::string good = std::string(kHead) + "\n" + kBody + kEnd;
    auto withVersion = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        const char* name;
        std::string text;  // the file's bytes; unset: no file at all
        const char* problem;
        bool exists = true;
    };
    const Case cases[] = {
        {"missing", "", "cannot read the recording: No such file or directory", false},
        {"empty", "", "empty file, not a recording"},
        {"notJson", "pulp street!\n", "at line 1: garbled first line"},
        {"anotherGame", "{\"seed\":1}\n", "not a recording of this game"},
        {"anotherFormat", withVersion("\"pulpstreet_replay\":1", "\"pulpstreet_replay\":2"),
         "recording format 2; this game reads format 1"},
        {"anotherVersion", withVersion(std::string("\"game\":\"") + PULP_VERSION, "\"game\":\"0.0.0-old"),
         "recorded by pulpstreet 0.0.0-old, this is " PULP_VERSION},
        {"noLevel", withVersion("\"level\":1,", ""), "\"level\" must be a level number"},
        {"cutAtALine", std::string(kHead) + "\n" + kBody, "cut short: the \"end\" line is missing"},
        {"cutInALine", (std::string(kHead) + "\n" + kBody).substr(0, std::string(kHead).size() + 30),
         "at line 2: garbled line"},
        {"ticksOutOfOrder", std::string(kHead) + "\n{\"tick\":5}\n{\"tick\":3}\n" + kEnd,
         "at line 3: tick 3 comes after tick 5"},
        {"unknownKey", std::string(kHead) + "\n{\"tick\":5,\"down\":[\"Banana\"]}\n" + kEnd,
         "at line 2: unknown key \"Banana\""},
        {"endBeforeTheLastTick", std::string(kHead) + "\n" + kBody + "{\"end\":7}\n", "\"end\" must be the tick count"},
        {"savedValueOfNoKind", withVersion("\"saved\":{}", "\"saved\":{\"OC\":[1]}"),
         "a saved value is a number or a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / (std::string(c.name) + ".rep");
        if (c.exists) std::ofstream(file, std::ios::binary) << c.text;
        const auto [code, out] =
            RunGame("--headless --replay " + file.string() + " --save-dir " + (dir / "saves").string());
        EXPECT_EQ(code, kExitContent) << out;
        EXPECT_NE(out.find(file.string()), std::string::npos) << out;
        EXPECT_NE(out.find(c.problem), std::string::npos) << out;
        EXPECT_EQ(out.find("state_hash"), std::string::npos) << "no summary of a run that was not played: " << out;
    }

    // The good one plays its ticks and stops there, whatever --max-seconds is left at.
    std::ofstream(dir / "good.rep") << good;
    const auto run = RunGame("--headless --replay " + (dir / "good.rep").string() + " --save-dir " +
                             (dir / "saves").string());
    EXPECT_EQ(SummaryOf(run)["frames"], 40);
    EXPECT_TRUE(Contents(dir / "saves").empty());
    fs::remove_all(dir);
}

TEST(ProgramReplay, ACommandLineThatDisagreesWithTheRecordingOrARecordThatCannotBeWrittenIsSaid) {
    const fs::path dir = Scratch("conflicts");
    std::ofstream(dir / "good.rep") << kHead << "\n" << kBody << kEnd;
    const std::string replay = " --headless --save-dir " + (dir / "saves").string() + " --replay " + (dir / "good.rep").string();
    struct Case {
        std::string args;
        int code;
        std::string said;
    };
    const Case cases[] = {
        {"--level 2" + replay, kExitUsage, "option '--level 2' conflicts with the recording, made with level 1"},
        {"--seed 3" + replay, kExitUsage, "option '--seed 3' conflicts"},
        {"--difficulty 2" + replay, kExitUsage, "option '--difficulty 2' conflicts"},
        {"--fighter Fighters/Other" + replay, kExitUsage, "option '--fighter Fighters/Other' conflicts"},
        {"--bot" + replay, kExitUsage, "the recording plays the player's side"},
        {"--scenario x.json" + replay, kExitUsage, "a scenario scripts its own input"},
        // What the file says anyway is no conflict.
        {"--level 1 --seed 2 --difficulty 0" + replay, kExitOk, "\"frames\":40"},
        {"--headless --bot --level 1 --max-seconds 1 --save-dir " + (dir / "saves").string() +
             " --record " + (dir / "no-such-folder" / "run.rep").string(),
         kExitSave, "cannot write the recording"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const auto [code, out] = RunGame(c.args);
        EXPECT_EQ(code, c.code) << out;
        EXPECT_NE(out.find(c.said), std::string::npos) << out;
    }
    fs::remove_all(dir);
}

// The window records each level a player starts from the menus, pauses and
// all: the level runs on a clock and a seed of its own from the tick it
// starts, and clicks between ticks go into the recording, so the recording
// plays back to the very game that was played.
TEST(MidSessionReplay, ALevelStartedFromTheMenuAndPausedReplaysToTheSameGame) {
    const fs::path dir = Scratch("from-menu");
    const fs::path recording = dir / "level.rep";
    std::string hash;
    std::int64_t ticks = 0;
    {
        Engine engine(PULP_ASSETS_DIR, 9);
        SaveData saves(dir / "saves");
        engine.LoadScene("Menu");
        for (int i = 0; i < 90; ++i) engine.Frame(1.0f / 60.0f);
        ReplayRecorder recorder;
        engine.SetSceneBuildHook([&](const std::string& name, std::uint64_t seed) {
            ReplayStart start;
            start.seed = seed;
            start.level = {name, 1, 1, ""};
            SnapshotSaves(saves, start);
            std::string error;
            ASSERT_TRUE(recorder.Open(recording, start, error)) << error;
        });
        StartLevel(engine, {"Level", 1, 1, ""});
        EXPECT_NE(engine.sceneSeed(), 9u) << "the level's seed is its own";
        EXPECT_EQ(engine.time().frameCount, 0) << "and so is its clock";
        Bot bot(3);
        engine.SetTickHook([&] { bot.Drive(engine); });
        engine.SetInputHook([&] { recorder.Record(engine.time().frameCount, ReadControls(engine)); });
        StateHash states;
        engine.SetAfterTickHook([&] { states.AfterTick(*engine.scene(), engine.time().frameCount); });
        // A tap on pause, and one on resume a second later, as a finger makes them: between ticks.
        auto tap = [&](const std::string& path) {
            Object* o = engine.scene()->Find(path);
            ASSERT_NE(o, nullptr) << path;
            recorder.RecordClick(engine.time().frameCount, path);
            o->GetComponent<UIButton>()->Click();
        };
        for (int i = 0; i < 1500; ++i) {
            if (i == 400) tap("HUDButtons/PauseButton");
            if (i == 460) tap("PauseMenu/Card/Resume");
            engine.Frame(1.0f / 60.0f);
        }
        EXPECT_EQ(engine.scene()->name(), "Level") << "still in the level it recorded";
        ticks = engine.time().frameCount;
        std::string error;
        ASSERT_TRUE(recorder.Finish(ticks, error)) << error;
        hash = states.hex();
        engine.SetTickHook({});
        engine.SetInputHook({});
        engine.SetAfterTickHook({});
    }
    const Json replayed = SummaryOf(RunGame("--headless --replay " + recording.string() + " --save-dir " +
                                            (dir / "other").string()));
    EXPECT_EQ(replayed["frames"], ticks);
    EXPECT_EQ(replayed["state_hash"], hash);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pulp::test
