/*
 * Calls the option parser and the choices made from its result directly, then runs the game with
 * whole argument strings and judges it by exit code, printed text and the files it leaves. Code 0
 * stands for a run or request that worked, 2 for a command line that cannot be used and 3 for
 * content that cannot be loaded or built. Tests that need broken content damage a copy of the
 * shipped assets through DamagedAssets before the game starts. RunLevelIn then plays that copy in
 * the modes that LevelModes finds possible on this machine.
 */
#include <gtest/gtest.h>

#include "app/RunGame.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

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
    // The process id keeps test programs running side by side apart, and the counter does the same
    // for objects within one program. The folder is cleared first because an id can come round
    // again and an old run's files would be in the way. The save folder is not created here;
    // saves() only names it.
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
    std::string file(const std::string& name) const { return (root_ / name).string(); }
    std::string Read(const std::string& resource) const {
        std::ifstream in(root_ / "assets" / resource);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces the whole file. The stream is a temporary that closes at the end of the statement,
    // so the text is written out before a game started next reads it.
    void Write(const std::string& resource, const std::string& text) const {
        std::ofstream(root_ / "assets" / resource) << text;
    }
    void Edit(const std::string& resource, const std::function<void(Json&)>& edit) const {
        Json json = Json::parse(Read(resource));
        edit(json);
        Write(resource, json.dump(1));
    }
    // Takes the component of `type` off a template's root object.
    void DropComponent(const std::string& resource, const std::string& type) const {
        // Only the first match goes. Erasing invalidates the iterator, so the lambda returns at
        // once instead of looping on. With no match, FAIL marks the test as failed but leaves just
        // this lambda, and Edit still writes the file back.
        Edit(resource, [&](Json& t) {
            Json& list = t["components"];
            for (auto it = list.begin(); it != list.end(); ++it)
                if ((*it)["type"] == type) {
                    list.erase(it);
                    return;
                }
            FAIL() << resource << " has no " << type;
        });
    }

private:
    std::filesystem::path root_;
};

// Every object of a JSON tree that holds `key`.
void ForEachHolding(Json& json, const std::string& key, const std::function<void(Json&)>& visit) {
    // The visitor runs before the walk goes down, so an object nested in a matching one is visited
    // as well, and the walk continues through whatever the visitor left. Items are taken by
    // reference, so edits land in the caller's tree.
    if (json.is_object() && json.contains(key)) visit(json);
    if (json.is_structured())
        for (Json& item : json) ForEachHolding(item, key, visit);
}

bool PrintedASummary(const std::string& out) { return out.find("\"frames\"") != std::string::npos; }

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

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

// An explicit --scene wins over everything else. Without one, a level, difficulty, fighter, bot or
// headless option picks Level, and otherwise it is Splash. The `level` flag is a separate answer:
// it is true for the Level scene and for another scene given with --level, so TestStage with --bot
// stays false while LevelNoSpawn with --level 1 is true.
TEST(CommandLineTest, TheWindowOpensOnTheSplashUnlessALevelIsAskedFor) {
    const struct {
        std::vector<std::string> args;
        const char* scene;
        bool level;
    } cases[] = {
        {{}, "Splash", false},
        {{"--touch", "--width", "1600"}, "Splash", false},
        {{"--level", "2"}, "Level", true},
        {{"--difficulty", "1"}, "Level", true},
        {{"--fighter", "Fighters/Rico"}, "Level", true},
        {{"--bot"}, "Level", true},
        {{"--headless"}, "Level", true},  // bots, sweeps and tests play the level
        {{"--scene", "Menu"}, "Menu", false},
        {{"--scene", "Menu", "--headless"}, "Menu", false},
        {{"--scene", "TestStage", "--bot"}, "TestStage", false},
        {{"--scene", "Level"}, "Level", true},
        {{"--scene", "LevelNoSpawn", "--level", "1"}, "LevelNoSpawn", true},  // built as that level
    };
    for (const auto& c : cases) {
        const auto parsed = ParseCommandLine(c.args);
        ASSERT_EQ(parsed.error, "");
        const FirstScene first = ChooseFirstScene(parsed.options);
        EXPECT_EQ(first.name, c.scene) << testing::PrintToString(c.args);
        EXPECT_EQ(first.level, c.level) << testing::PrintToString(c.args);
    }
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

// Without options, a software renderer gets no multisampling and at most 720 drawn lines, a GPU 4
// samples and at most 1080. The scale is that limit over the window height: 1080 lines on llvmpipe
// give 720 / 1080, 1440 on the Adreno give 1080 / 1440 = 0.75, and 480 on the Mali stays at 1
// instead of growing. Each option overrides only its own half, so --msaa 0 on the Adreno still
// leaves 0.75.
TEST(CommandLineTest, TheWorldIsDrawnCheaplyOnSoftwareAndFinelyOnAGpuUnlessTold) {
    const struct {
        std::vector<std::string> args;
        const char* gpu;
        int height;
        int samples;
        float scale;
    } cases[] = {
        {{}, "llvmpipe (LLVM 15.0.6, 256 bits)", 720, 0, 1.0f},
        {{}, "llvmpipe (LLVM 15.0.6, 256 bits)", 1080, 0, 720.0f / 1080.0f},
        {{}, "Mali-G78", 1080, 4, 1.0f},
        {{}, "Adreno (TM) 650", 1440, 4, 0.75f},
        {{}, "Mali-G78", 480, 4, 1.0f},
        {{"--msaa", "2", "--render-scale", "0.5"}, "llvmpipe", 720, 2, 0.5f},
        {{"--msaa", "0"}, "Adreno (TM) 650", 1440, 0, 0.75f},
        {{"--render-scale", "1"}, "softpipe", 2160, 0, 1.0f},
    };
    for (const auto& c : cases) {
        const auto r = ParseCommandLine(c.args);
        ASSERT_EQ(r.error, "");
        const DrawQuality q = ChooseDrawQuality(r.options, c.gpu, c.height);
        EXPECT_EQ(q.samples, c.samples) << c.gpu << " " << c.height;
        EXPECT_NEAR(q.renderScale, c.scale, 1e-6f) << c.gpu << " " << c.height;
    }
    for (const char* bad : {"3", "-1", "16"}) EXPECT_NE(ParseCommandLine({"--msaa", bad}).error, "") << bad;
    for (const char* bad : {"0.2", "1.5", "nan", "0"})
        EXPECT_NE(ParseCommandLine({"--render-scale", bad}).error.find("0.25 to 1"), std::string::npos) << bad;
}

// A negative skill stands for none given, so a typed -0.1 has to be refused or it would read as
// unset. 0.25 is exact in binary, so it can be compared without a tolerance.
TEST(CommandLineTest, TakesTheBotsSkillFromZeroToOne) {
    EXPECT_LT(ParseCommandLine({"--bot"}).options.botSkill, 0.0f);  // the bot's own default
    EXPECT_EQ(ParseCommandLine({"--bot-skill", "0.25"}).options.botSkill, 0.25f);
    for (const char* bad : {"-0.1", "1.5", "nan", "fast"})
        EXPECT_NE(ParseCommandLine({"--bot-skill", bad}).error.find("0 (slow and sloppy) to 1"), std::string::npos) << bad;
}

// Both ends belong to the range: 0.001 and 0.1 are taken, 0.0009 and 0.11 are not. The accepted
// values between them include the frame times of 60 and 144 Hz displays.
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
    // The first text is valid JSON with a layer name the game must refuse, the second breaks off
    // in the middle. Write replaces the file, so one copy of the content serves both rounds.
    for (const char* text : {R"({"collide": {"Player": ["Nobody"]}})", R"({"collide": )"}) {
        content.Write("physics/Layers.json", text);
        const auto [code, out] = RunGame("--headless --bot --level 1 --max-seconds 2 --assets " + content.assets() +
                                         " --save-dir " + content.saves());
        EXPECT_EQ(code, 3) << text << ": " << out;
        EXPECT_NE(out.find("physics/Layers"), std::string::npos) << out;
        EXPECT_FALSE(PrintedASummary(out)) << out;
    }
}

// The ways to run a level: headless with the bot, a scenario, the window.
std::pair<int, std::string> RunLevel(const DamagedAssets& content, const std::string& mode, int level) {
    const std::string common = " --level " + std::to_string(level) + " --assets " + content.assets() +
                               " --save-dir " + content.saves();
    if (mode == "headless") return RunGame("--headless --bot --max-seconds 60" + common);
    if (mode == "scenario") {
        // The player's first input starts the level's clockwork (falling crates among it).
        const std::string scenario = content.file("scenario.json");
        // The level number is streamed in between raw strings, so for level 5 the file holds
        // "level": 5. The temporary stream closes at the end of the statement, so the file is
        // complete when the game opens it. The level is named here, which is why this mode does
        // without `common`.
        std::ofstream(scenario) << R"({"scene": "Level", "level": )" << level << R"(, "frames": 600, "steps": [)"
                                << R"({"frame": 1, "set": {"Player/PlayerControl._waitForInput": false}}]})";
        return RunGame("--headless --scenario " + scenario + " --assets " + content.assets() + " --save-dir " +
                       content.saves());
    }
    return RunGame("--bot --frames 600 --screenshot " + content.file("shot.png") + common);
}

std::vector<std::string> LevelModes() {
    std::vector<std::string> modes{"headless", "scenario"};
    // A window needs a display, or xvfb-run to make one. With neither, the mode is left out and
    // the tests go on with the other two. system() returns 0 when the shell finds the command.
    if (std::getenv("DISPLAY") || std::system("command -v xvfb-run >/dev/null 2>&1") == 0) modes.push_back("window");
    return modes;
}

std::pair<int, std::string> RunLevelIn(const DamagedAssets& content, const std::string& mode, int level) {
    // The virtual display wraps a whole shell command, so the window arguments of RunLevel are
    // spelled out again below with the binary in front; a change to one belongs in the other too.
    // The window is given the size of the virtual screen.
    if (mode != "window" || std::getenv("DISPLAY")) return RunLevel(content, mode, level);
    // No display here: the window game runs under a virtual one.
    const std::string command = OnVirtualDisplay(
        "640x360x24", std::string(PULP_GAME_BINARY) + " --bot --frames 600 --width 640 --height 360 --screenshot " +
                          content.file("shot.png") + " --level " + std::to_string(level) + " --assets " +
                          content.assets() + " --save-dir " + content.saves());
    return RunCommand(command);
}

// Each row damages a fresh copy, names the level to play and gives the text the error must hold.
// The game has to find the fault while loading, even in a crate that would fall or a weapon that
// would drop only later, so it exits with 3 and leaves no summary and no protected.json.
TEST(ProgramTest, TemplatesALevelUsesOnlyWhileItRunsAreCheckedAsItLoads) {
    const struct {
        const char* damage;
        std::function<void(const DamagedAssets&)> apply;
        int level;
        const char* named;  // empty: the level has no use for what was damaged and plays
    } cases[] = {
        {"a crate without its BreakableObj", [](const DamagedAssets& c) { c.DropComponent("Crate.json", "BreakableObj"); },
         1, "Crate: the crate template (level 1 drops crates) needs a BreakableObj component"},
        {"a truncated banana", [](const DamagedAssets& c) { c.Write("Banana.json", c.Read("Banana.json").substr(0, 300)); },
         1, "Banana: malformed JSON"},
        {"a weapon the level hands out, without its Weapons",
         [](const DamagedAssets& c) { c.DropComponent("items/3Crowbar.json", "Weapons"); }, 18,
         "items/3Crowbar: weapon 3 (named by level 18) needs a Weapons component"},
        {"a weapon its crates drop, naming a missing template",
         [](const DamagedAssets& c) { c.Edit("items/7Gun.json", [](Json& t) { t["children"][0] = {{"template", "Props/NoSuchPart"}}; }); },
         5, "items/7Gun at /children/0/template: cannot load template: Props/NoSuchPart"},
        {"a crate, in a level that drops none",
         [](const DamagedAssets& c) {
             // The same damage as in the first row, but with the drop chance at 0 level 1 never
             // needs a crate and must play through. This catches a check that is too strict and
             // refuses templates the level does not use.
             c.DropComponent("Crate.json", "BreakableObj");
             c.Edit("Levels/Level1.json", [](Json& t) { t["components"][0]["_dropPercent"] = 0; });
         },
         1, ""},
    };
    for (const auto& c : cases) {
        const DamagedAssets content;
        c.apply(content);
        const std::string named = c.named;
        const std::vector<std::string> modes = named.empty() ? std::vector<std::string>{"headless"} : LevelModes();
        for (const std::string& mode : modes) {
            const auto [code, out] = RunLevelIn(content, mode, c.level);
            if (named.empty()) {
                EXPECT_EQ(code, 0) << c.damage << ": " << out;
                continue;
            }
            EXPECT_EQ(code, 3) << c.damage << ", " << mode << ": " << out;
            EXPECT_NE(out.find(named), std::string::npos) << c.damage << ", " << mode << ": " << out;
            EXPECT_FALSE(PrintedASummary(out)) << c.damage << ", " << mode << ": " << out;
            // The modes of a row share one save folder, so a file left by one of them would also
            // show in the rounds after it.
            EXPECT_FALSE(std::filesystem::exists(content.saves() + "/protected.json")) << c.damage << ", " << mode;
        }
    }
}

TEST(ProgramTest, BadContentMetInsideATickEndsTheRunAtOnceWithExitThreeAndOneLine) {
    // A crate whose file reads as a crate but cannot be built, falling every
    // half second: the load-time check passes, the first fall fails.
    const DamagedAssets content;
    // The component and its type stay as they are; only a number turns into a string. A check that
    // the BreakableObj component is there is still satisfied, and the bad value comes to light
    // when a crate is built.
    content.Edit("Crate.json", [](Json& t) {
        ForEachHolding(t, "_throwDamage", [](Json& breakable) { breakable["_throwDamage"] = "heavy"; });
    });
    content.Edit("Levels/Level2.json", [](Json& design) {
        ForEachHolding(design, "_dropPercent", [](Json& d) {
            d["_dropPercent"] = 100;
            d["_dropCratefreqSecond"] = 0.5;
        });
    });
    for (const std::string& mode : LevelModes()) {
        const auto [code, out] = RunLevelIn(content, mode, 2);
        EXPECT_EQ(code, 3) << mode << ": " << out;
        // Counting is stricter than finding: crates would keep falling every half second, so a run
        // that went on after the first failure could report it again.
        EXPECT_EQ(Count(out, "Crate at /components/2/_throwDamage: expected a number, got a string"), 1) << mode << ": " << out;
        EXPECT_EQ(Count(out, "error: "), 1) << mode << ": " << out;
        EXPECT_FALSE(PrintedASummary(out)) << mode << ": " << out;
        // It stopped on that tick: no save and no last frame written.
        EXPECT_FALSE(std::filesystem::exists(content.saves() + "/protected.json")) << mode;
        // Only the window mode asks for a screenshot, so this check has weight just for that mode.
        EXPECT_FALSE(std::filesystem::exists(content.file("shot.png"))) << mode;
    }
}


// With no frame time given a frame lasts 1/60 second, so 2 seconds make 120 frames. wall_seconds
// is only looked for, as its value differs from run to run.
TEST(ProgramTest, HeadlessRunEndsWithOneSummaryLine) {
    const auto [code, out] = RunGame("--headless --scene Empty --seed 9 --max-seconds 2 --save-dir /tmp/pulp-cli-test");
    ASSERT_EQ(code, 0) << out;
    // Searching back from size() - 2 steps over the final newline. For "a\n{}\n", five characters
    // long, the search starts at 3, finds the newline at 1, and the line starts at 2. With no
    // earlier newline npos + 1 wraps to 0 and the whole output is taken.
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

// Before any window opens or any save is touched: one line and exit code 3.
TEST(ProgramTest, AFirstSceneTheGameDoesNotHaveIsOneLineAndExitThree) {
    // The folder is removed beforehand so that its absence at the end proves that no case made it.
    const std::string dir = "/tmp/pulp-no-scene-" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    const struct {
        const char* args;
        const char* said;
    } cases[] = {
        // Content without a splash: the window game's own first scene is missing.
        {"", "pulpstreet: scene \"Splash\" does not exist (no scenes/Splash.json among the content); the scenes are "},
        {"--headless --scene Nowhere", "pulpstreet: scene \"Nowhere\" does not exist"},
        {"--scene Nowhere --touch", "pulpstreet: scene \"Nowhere\" does not exist"},
    };
    for (const auto& c : cases) {
        const auto [code, out] =
            RunGame(std::string(c.args) + " --assets " PULP_TEST_DATA "/assets --save-dir " + dir);
        EXPECT_EQ(code, 3) << c.args << ": " << out;
        // rfind with position 0 can match only at the front, so this asks whether the output
        // begins with the text. Together with the single newline counted below, it shows that the
        // message is the only line printed.
        EXPECT_EQ(out.rfind(c.said, 0), 0u) << c.args << ": " << out;
        EXPECT_NE(out.find("Doorway, Level, "), std::string::npos) << out;
        EXPECT_EQ(Count(out, "\n"), 1) << out;
    }
    EXPECT_FALSE(std::filesystem::exists(dir));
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
        // The process id does not change between rows, so they all use this one folder; it is
        // cleared before each run and again after it.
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

// A missing level gives 2, unlike a missing scene, which gives 3. The whole output is compared, so
// no other line may be printed. The shipped levels form one run and read "1 to 24"; the test
// levels have gaps and are listed singly.
TEST(ProgramTest, ALevelTheGameDoesNotHaveIsABadCommandLineThatSaysWhichLevelsThereAre) {
    const struct {
        std::string assets;
        const char* level;
        const char* said;
    } cases[] = {{PULP_ASSETS_DIR, "25", "pulpstreet: level 25 does not exist; levels 1 to 24 are there\n"},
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

// Three or more levels in a row shrink to "first to last", while two stay separate: {1, 2, 7, 8}
// lists all four, but {1, 2, 3, 5, 7, 8, 9} falls into 1 to 3, 5 and 7 to 9. The last part is
// joined with "and", earlier ones with commas, and an empty list has a wording of its own.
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
