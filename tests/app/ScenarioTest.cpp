// Scenarios run from outside: the real program on the game's own content,
// read back through the probe lines it prints.
#include <gtest/gtest.h>

#include <unistd.h>

#include "app/RunGame.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "platform/core/Json.h"
#include "platform/core/Math.h"

namespace pulp::test {
namespace {

// What one program run left behind. The code stays -1 until Scenario fills in the exit code. A
// scenario may print the same label many times, such as the repeated "t" probes, so a multimap
// keeps them all.
struct ScenarioRun {
    int code = -1;
    std::multimap<std::string, Json> probes;  // label -> values
    std::string output;
    // Returns the values in the order the program printed them, because a multimap keeps entries
    // with equal keys in insertion order. Tests rely on that when they count frames along the list
    // or take front() and back() as the first and last reading. A label that was not printed gives
    // an empty list.
    std::vector<Json> Values(const std::string& label) const {
        std::vector<Json> out;
        for (auto [it, end] = probes.equal_range(label); it != end; ++it) out.push_back(it->second);
        return out;
    }
    // Takes the first probe of that label, or a null Json when there is none. Comparing a field of
    // that null with a real value fails the check, but get<float>() on it throws, so tests assert
    // the exit code before they read numbers.
    Json One(const std::string& label) const {
        auto v = Values(label);
        return v.empty() ? Json() : v.front();
    }
};

// Runs the real program on a scenario from the folder beside the test data and sorts its probe
// lines by label. The extra text goes at the end of the command line, so a test can add a seed, an
// asset folder or a save folder.
ScenarioRun Scenario(const std::string& name, const std::string& extra = "") {
    ScenarioRun run;
    // RunGame returns the exit code and the printed text as a pair; tie stores both straight into
    // the struct. The text includes stderr, so log lines are mixed in with the probes.
    std::tie(run.code, run.output) =
        RunGame("--headless --scenario " + std::string(PULP_TEST_DATA) + "/../scenarios/" + name + ".json " + extra);
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        // Log lines do not start with a brace and are skipped. The empty test has to come first,
        // since front() on an empty string is undefined.
        if (line.empty() || line.front() != '{') continue;
        // With exceptions switched off, a line that only looks like JSON gives a discarded value,
        // which is not an object, and so drops out at the next test instead of ending the run.
        const Json j = Json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("probe")) run.probes.emplace(j["probe"].get<std::string>(), j["values"]);
    }
    return run;
}

// Position index 2 is the axis the fighter walks along. At 1.25 units in a second, one 60 Hz frame
// is about 0.021 units, so a tolerance of 0.03 allows a start or stop one frame off, but not two
// (0.042).
TEST(ScenarioTest, WalkingRightForASecondAtHalfStick) {
    const struct {
        const char* file;
        float distance;
    } cases[] = {{"walk_right", 1.25f}, {"walk_powered", 1.5f}};
    for (const auto& c : cases) {
        const ScenarioRun run = Scenario(c.file);
        // An assert, not an expectation: after a failed run the probes may be absent, and reading
        // numbers from a null value would throw and hide the program's own output.
        ASSERT_EQ(run.code, 0) << run.output;
        const float moved = run.One("end")["Player.position"][2].get<float>() -
                            run.One("start")["Player.position"][2].get<float>();
        EXPECT_NEAR(moved, c.distance, 0.03f) << c.file;
        EXPECT_EQ(run.One("end")["Player/CharacterControl._state"], "IDLE");
    }
}

// The state names tell the cases apart: a jump that was accepted reads JUMP, while the "too high"
// probe has to read IDLE. Height is position index 1, back within 0.05 of the ground after
// landing.
TEST(ScenarioTest, JumpsOnlyNearTheGroundLandsAndTurns) {
    const ScenarioRun run = Scenario("jump_and_turn");
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(run.One("rising")["Player/CharacterControl._state"], "JUMP");
    EXPECT_GT(run.One("rising")["Player.position"][1].get<float>(), 0.2f);
    EXPECT_EQ(run.One("landed")["Player/CharacterControl._state"], "IDLE");
    EXPECT_NEAR(run.One("landed")["Player.position"][1].get<float>(), 0.0f, 0.05f);
    EXPECT_EQ(run.One("too high")["Player/CharacterControl._state"], "IDLE");
    // The direction flips at once while the drawn rotation follows over several frames. That is
    // why the same probe expects -1 here and an angle still between 10 and 170 degrees below.
    EXPECT_EQ(run.One("turning")["Player/CharacterControl._direction"], -1);
    const float midway = run.One("turning")["Player/CharacterControl._rot"].get<float>();
    EXPECT_GT(midway, 10.0f);
    EXPECT_LT(midway, 170.0f);  // eased, not snapped
    EXPECT_NEAR(run.One("turned")["Player/CharacterControl._rot"].get<float>(), 180.0f, 0.5f);
}

// The expected loss is built from the fighter's own punch damage as the run reports it, not from a
// fixed number, so a change of balance does not break the test. With a punch of 2, health has to
// fall by 6.
TEST(ScenarioTest, AThreeHitComboTakesThreePunchesOfHealth) {
    const ScenarioRun run = Scenario("combo");
    ASSERT_EQ(run.code, 0) << run.output;
    const float before = run.One("before")["E1/CharacterControl._currentHealth"].get<float>();
    const float punch = run.One("before")["Player/CharacterControl._punchDamage"].get<float>();
    EXPECT_NEAR(before - run.One("after")["E1/CharacterControl._currentHealth"].get<float>(), 3 * punch, 1e-3f);
    EXPECT_EQ(run.One("after")["Player/CharacterControl._comboInd"], 3);
}

TEST(ScenarioTest, AKnockDownLaysTheEnemyDownUntilItsStandUpTime) {
    const ScenarioRun run = Scenario("knockdown");
    ASSERT_EQ(run.code, 0) << run.output;
    // Read from the run itself, so the measured time on the floor is compared with the value this
    // enemy really uses.
    const float standUpTime = run.One("standUpTime")["E1/CharacterControl._standUpTime"].get<float>();
    // The probe reads the state every second frame from frame 96.
    int lying = -1, standing = -1, frame = 96;
    std::string last;
    for (const Json& v : run.Values("t")) {
        const std::string state = v["E1/CharacterControl._state"].get<std::string>();
        // Only the change into a state counts, not each probe that still shows it. Without the
        // look at the last state, lying would move on with every reading and end at the last frame
        // on the floor.
        if (state == "KNOCKDOWN" && last != "KNOCKDOWN") lying = frame;
        if (state == "STANDINGUP" && last != "STANDINGUP") standing = frame;
        last = state;
        frame += 2;
    }
    // Both start at -1, so this fails if the state was never seen. The counted frames begin at 96,
    // which makes any frame found positive.
    ASSERT_GT(lying, 0) << run.output;
    ASSERT_GT(standing, lying);
    // Frames become seconds at 60 per second: lying at 100 and standing at 190 gives 90 / 60 = 1.5
    // s. Each change can be noticed up to one frame late, because probes come every second frame,
    // and the 2.5 frames of tolerance cover that.
    EXPECT_NEAR((standing - lying) / 60.0f, standUpTime, 2.5f / 60.0f);
    EXPECT_EQ(last, "IDLE");  // up again
}

TEST(ScenarioTest, AnEnemyBroughtToZeroDiesAndIsCounted) {
    const ScenarioRun run = Scenario("death");
    ASSERT_EQ(run.code, 0) << run.output;
    const Json before = run.One("before"), after = run.One("after");
    EXPECT_EQ(after["E1/CharacterControl._state"], "DEATH");
    EXPECT_EQ(after["E1/CharacterControl._currentHealth"], 0.0);
    // The manager's count has to drop by exactly one, so a death counted twice fails as surely as
    // one that was missed.
    EXPECT_EQ(after["GamePlay/GamePlayManager._currentEnemieCount"].get<int>(),
              before["GamePlay/GamePlayManager._currentEnemieCount"].get<int>() - 1);
    // The pool of oranges shrinks by as many entries as the enemy's own list holds. With 40 in the
    // pool and 3 in the list, 37 remain. The list is taken from the earlier probe, before the
    // death could change it.
    EXPECT_EQ(after["GamePlay/GamePlayManager._oranges"].size(),
              before["GamePlay/GamePlayManager._oranges"].size() - before["E1/EnemyControl._orangeCounts"].size());
    EXPECT_TRUE(after["GamePlay/GamePlayManager._activeEnemies"].empty());
}

// Each case pairs a whole scenario file with words its error must contain. Many of those words are
// a path into the JSON, such as /steps/0/tap/1 for the second entry of the first step's tap list,
// so the message has to point at the exact place.
TEST(ScenarioTest, BadScenariosNameTheProblemAndExitWithThree) {
    const struct {
        const char* body;
        const char* words;
    } cases[] = {{"{\"scene\": \"TestStage\", \"steps\": [{\"frame\": 1, \"probe\": \"x\", \"read\": [\"Nobody.position\"]}]}",
                  "Nobody"},
                 {"{\"scene\": \"TestStage\", \"steps\": [{\"frame\": 1, \"probe\": \"x\", \"read\": [\"Player/Nothing._x\"]}]}",
                  "Nothing"},
                 {"{\"scene\": \"TestStage\", \"steps\": [{\"frame\": 1, \"probe\": \"x\", \"read\": [\"Player/PlayerControl._nope\"]}]}",
                  "_nope"},
                 {"{\"scene\": \"TestStage\", \"frams\": 3}", "frams"},
                 // Taps: a path that names no button, in a list or alone; the shape of the key.
                 {"{\"scene\": \"TestStage\", \"steps\": [{\"frame\": 1, \"tap\": \"HUD/Nobody\"}]}", "/steps/0/tap: no object \"HUD/Nobody\""},
                 {"{\"scene\": \"TestStage\", \"steps\": [{\"frame\": 1, \"tap\": [\"HUDButtons/PauseButton\", \"HUD/PlayerStatus/Name\"]}]}",
                  "/steps/0/tap/1: \"HUD/PlayerStatus/Name\" is not a button"},
                 {"{\"scene\": \"TestStage\", \"steps\": [{\"frame\": 1, \"tap\": [\"HUDButtons/PauseButton\", 7]}]}", "/steps/0/tap"},
                 // Drags: the points, the length, the keys.
                 {"{\"scene\": \"TestStage\", \"steps\": [{\"frame\": 1, \"drag\": {\"from\": [1], \"to\": [2, 3]}}]}",
                  "/steps/0/drag/from: expected [x, y]"},
                 {"{\"scene\": \"TestStage\", \"steps\": [{\"frame\": 1, \"drag\": {\"from\": [1, 2], \"to\": [2, 3], \"frames\": 0}}]}",
                  "/steps/0/drag/frames"},
                 {"{\"scene\": \"TestStage\", \"steps\": [{\"frame\": 1, \"drag\": {\"from\": [1, 2], \"by\": [2, 3]}}]}",
                  "/steps/0/drag/by: unknown key"},
                 {"{\"scene\": \"TestStage\", \"screen\": [0, 720]}", "/screen"},
                 {"{\"scene\": \"TestStage\", \"screen\": [1280]}", "/screen"},
                 // Read-only names, and UI names on objects without the widget.
                 {"{\"scene\": \"TestStage\", \"steps\": [{\"frame\": 1, \"probe\": \"x\", \"read\": [\"Player.text\"]}]}", "UIText"},
                 {"{\"scene\": \"TestStage\", \"steps\": [{\"frame\": 1, \"probe\": \"x\", \"read\": [\"HUD.clicks\"]}]}", "UIButton"},
                 {"{\"scene\": \"TestStage\", \"steps\": [{\"frame\": 1, \"probe\": \"x\", \"read\": [\"time.speed\"]}]}", "time.speed"},
                 {"{\"scene\": \"TestStage\", \"steps\": [{\"frame\": 1, \"set\": {\"HUD.visible\": false}}]}", "not written"},
                 {"{\"scene\": \"TestStage\", \"steps\": [{\"frame\": 1, \"set\": {\"time.timeScale\": 0}}]}", "not written"},
                 {"{\"scene\": \"TestStage\", \"steps\": [{\"frame\": 1, \"press\": [\"Banana\"]}]}", "Banana"},
                 {"{\"scene\": ", "malformed"},
                 // Scenes and saved data.
                 {"{\"scene\": \"Nowhere\"}",
                  "/scene: scene \"Nowhere\" does not exist (no scenes/Nowhere.json among the content); the scenes are "},
                 {"{\"scene\": 7}", "/scene"},
                 {"{\"scene\": \"TestStage\", \"saved\": {\"OC\": 1.5}}", "/saved/OC: expected an integer"},
                 {"{\"scene\": \"TestStage\", \"saved\": {\"OC\": 9999999999}}", "/saved/OC: expected an integer"},
                 {"{\"scene\": \"TestStage\", \"plain\": [1]}", "/plain: expected an object"},
                 {"{\"scene\": \"TestStage\", \"steps\": [{\"frame\": 1, \"set\": {\"saved.OC\": 5}}]}", "not written"},
                 {"{\"scene\": \"TestStage\", \"steps\": [{\"frame\": 1, \"probe\": \"x\", \"read\": [\"scene.title\"]}]}",
                  "no engine value \"scene.title\" (scene.name)"}};
    for (const auto& c : cases) {
        // The process id keeps test processes that run side by side from writing the same file.
        // The cases can share one name because RunGame returns only after the program has ended,
        // and the file is then removed.
        const std::string file = "/tmp/pulp-bad-scenario-" + std::to_string(::getpid()) + ".json";
        FILE* f = std::fopen(file.c_str(), "w");
        std::fputs(c.body, f);
        std::fclose(f);
        const auto [code, out] = RunGame("--headless --scenario " + file);
        EXPECT_EQ(code, 3) << c.body;
        EXPECT_NE(out.find(c.words), std::string::npos) << out;
        // The message has to name the scenario file as well as the problem, so that someone
        // running several files knows which one to open.
        EXPECT_NE(out.find(file), std::string::npos) << out;
        std::remove(file.c_str());
    }
    // A missing scene names the scenes there are.
    const std::string file = "/tmp/pulp-missing-scene-" + std::to_string(::getpid()) + ".json";
    std::FILE* f = std::fopen(file.c_str(), "w");
    std::fputs("{\"scene\": \"Nowhere\", \"saved\": {\"OC\": 5}}", f);
    std::fclose(f);
    // The test asset folder is used here, which gives the list of scenes checked below a known
    // content.
    const auto [code, out] = RunGame("--headless --scenario " + file + " --assets " PULP_TEST_DATA "/assets");
    std::remove(file.c_str());
    EXPECT_EQ(code, 3);
    // In order, separated by commas, with "and" before the last.
    EXPECT_NE(out.find("the scenes are Arena, BadArena, "), std::string::npos) << out;
    // Pieces of the list are checked rather than the whole, so a scene added between them does not
    // break the test. The first piece fixes the beginning, and the last one, with its line break,
    // fixes the end.
    EXPECT_NE(out.find(", Doorway, Level, "), std::string::npos) << out;
    EXPECT_NE(out.find(", TestStage and preMenu\n"), std::string::npos) << out;
    // The first and the last place where the phrase occurs are the same only when it is not
    // printed a second time.
    EXPECT_EQ(out.find("Nowhere.json among the content"), out.rfind("Nowhere.json among the content")) << "one line";
}

// Front-end scenes by taps: each change lands, frames run on in the new scene,
// and the level the last one loads plays what the scenario handed over.
TEST(ScenarioTest, TapsWalkFromAMenuSceneToTheLevelItHandsOver) {
    // One run crosses four scenes, each checked through scene.name: Doorway, preMenu, Menu and
    // Level. The probes between them show that stored values survive the changes.
    const ScenarioRun run = Scenario("walk_menus", "--assets " PULP_TEST_DATA "/assets");
    ASSERT_EQ(run.code, 0) << run.output;
    const Json start = run.One("start");
    EXPECT_EQ(start["scene.name"], "Doorway");
    EXPECT_EQ(start["saved.OC"], 120);
    EXPECT_EQ(start["saved.CityLVL"], 3);
    EXPECT_EQ(start["saved.DIFF"], 1) << "the difficulty is stored before the scene loads";
    // A key that is not in the store reads as null and not as 0, so a scenario can tell a missing
    // value from a stored zero. The plain store follows the same rule below.
    EXPECT_TRUE(start["saved.NoSuchKey"].is_null());
    EXPECT_EQ(start["plain.GiveOneTime"], 1);
    EXPECT_TRUE(start["plain.NoSuchKey"].is_null());
    // A tap's scene change lands at the end of the frame it comes before.
    EXPECT_EQ(run.One("home")["scene.name"], "preMenu");
    EXPECT_EQ(run.One("home")["Screen/Title.text"], "HOME") << "names are looked up in the new scene";
    EXPECT_EQ(run.One("home")["saved.OC"], 120);
    // A background load takes a few frames.
    EXPECT_EQ(run.One("on the way")["scene.name"], "preMenu");
    EXPECT_EQ(run.One("characters")["scene.name"], "Menu");
    const Json level = run.One("level");
    EXPECT_EQ(level["scene.name"], "Level");
    EXPECT_EQ(level["GamePlay/GamePlayManager._currentLevel"], 2);
    EXPECT_EQ(level["Player/PlayerControl._name"], "Hero") << "the fighter handed over";
}

// The new names keep the rule of "time.*": an object of that name still
// reads its built-ins, and what no name read before reads the engine.
// The game's own front end, walked by taps: a purchase takes its price and
// the level plays the bought statistic; a purchase the oranges do not cover
// changes nothing; a stage starts its level in its own light.
TEST(ScenarioTest, TheCharacterMenuSellsUpgradesAndTheStagePanelPicksTheLight) {
    const ScenarioRun upgrade = Scenario("buy_upgrade");
    ASSERT_EQ(upgrade.code, 0) << upgrade.output;
    // 50 oranges: the health step (35) is bought, the punch step (45) is not.
    EXPECT_EQ(upgrade.One("before")["CharacterMenu/Oranges/Count.text"], "50");
    // 50 oranges less the price of 35 leaves 15. The next step costs 45, more than what is left,
    // so the "short" probe has to show 15 again.
    EXPECT_EQ(upgrade.One("bought")["saved.OC"], 15);
    EXPECT_EQ(upgrade.One("bought")["saved.0.ChHUC"], 1);
    EXPECT_EQ(upgrade.One("bought")["CharacterMenu/Upgrades/Health/Value.text"], "25.5");
    EXPECT_EQ(upgrade.One("short")["saved.OC"], 15);
    // The refused purchase leaves no trace: its key is not even written as zero, and so it reads
    // as null.
    EXPECT_TRUE(upgrade.One("short")["saved.0.ChPPUC"].is_null());
    EXPECT_EQ(upgrade.One("level")["scene.name"], "Level");
    // The menu's text showed 25.5 after the purchase, and the fighter in the level has to start
    // with that same maximum. This ties the stored upgrade to the fight and not just to the label.
    EXPECT_FLOAT_EQ(upgrade.One("level")["Player/CharacterControl._maximumHealth"].get<float>(), 25.5f);

    const ScenarioRun stage = Scenario("stage_lighting");
    ASSERT_EQ(stage.code, 0) << stage.output;
    EXPECT_EQ(stage.One("chosen")["plain.CURRENT_SELECTD_STAGE"], 3);
    // The two flags have opposite senses: a stage is open when its IsLocked value is 0, a fighter
    // when its value is 1.
    EXPECT_EQ(stage.One("chosen")["plain.RainyDocksIsLocked"], 0) << "the panel unlocks every stage";
    EXPECT_EQ(stage.One("chosen")["saved.CH99"], 1) << "the menu unlocks every fighter";
    // The stored stage is one below the level it starts: 3 was chosen, and level 4 is played.
    EXPECT_EQ(stage.One("level")["GamePlay/GamePlayManager._currentLevel"], 4);
    EXPECT_EQ(stage.One("level")["render.sky"], "materials/stages/RainSky");
    EXPECT_EQ(stage.One("level")["render.sun"], "Overcast");
}

// The switches write the settings and the players follow at once.
TEST(ScenarioTest, TheMusicAndSoundSwitchesTakeEffectAtOnce) {
    const ScenarioRun run = Scenario("settings_switches");
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(run.One("on")["audio.music"], "Menu");
    EXPECT_GT(run.One("on")["audio.musicVolume"].get<float>(), 0.0f);
    EXPECT_EQ(run.One("off")["saved.Mu"], 0);
    EXPECT_EQ(run.One("off")["audio.music"], "Menu") << "the track plays on, silent";
    // Off means a volume of zero and not a stopped track: the name of the music still reads "Menu"
    // in the same probe.
    EXPECT_FLOAT_EQ(run.One("off")["audio.musicVolume"].get<float>(), 0.0f);
    EXPECT_EQ(run.One("sound")["saved.So"], 1);
    // The whole list is compared, so a click that had sounded while effects were off would show up
    // as an extra entry and fail.
    EXPECT_EQ(run.One("sound")["audio.effects"], Json::array({"CharSelect"})) << "silent while off, a click once on";
}

// The touch layout editor from outside: dragged, sized and faded controls are
// saved as they are made, kept whole on the screen and clear of each other,
// and found again after a restart, in the editor and in the level.
TEST(ScenarioTest, TheTouchLayoutIsKeptOnScreenApartAndAfterARestart) {
    // The three runs below get this same option, so what one process saved is all the next one has
    // to go by. The process id keeps the folder apart from that of another test process.
    const std::string saves = " --save-dir /tmp/pulp-touch-layout-" + std::to_string(::getpid());
    std::filesystem::remove_all(saves.substr(11));
    const ScenarioRun edit = Scenario("touch_layout_edit", saves);
    ASSERT_EQ(edit.code, 0) << edit.output;
    const Json open = edit.One("open");
    EXPECT_EQ(open["LayoutEditor.visible"], true);
    EXPECT_EQ(open["Settings.visible"], false);
    EXPECT_EQ(open["Home.visible"], false) << "only the street stays behind the controls";

    // The reference screen of 844 x 390 pixels: 1558 x 720.
    const float width = 844.0f / 390.0f * 720.0f, height = 720.0f;
    // A rect reads as left, top, width, height, with y growing downwards. Left plus width is
    // therefore the right edge, and top plus height the bottom one, as the checks below use them.
    const auto box = [](const Json& r) { return std::array<float, 4>{r[0].get<float>(), r[1].get<float>(),
                                                                    r[2].get<float>(), r[3].get<float>()}; };
    const auto centre = [&](const Json& r) { auto b = box(r); return Vec2(b[0] + b[2] / 2, b[1] + b[3] / 2); };
    const Json clamped = edit.One("clamped");
    const auto punch = box(clamped["LayoutEditor/Controls/Punch.rect"]);
    EXPECT_NEAR(punch[0] + punch[2], width, 0.5f) << "dragged off the right: stops at the edge";
    EXPECT_NEAR(punch[1] + punch[3], height, 0.5f) << "and at the bottom";
    // For round controls of the same width, centres farther apart than one width mean that the
    // circles do not touch.
    EXPECT_GT(glm::distance(centre(clamped["LayoutEditor/Controls/Punch.rect"]),
                            centre(clamped["LayoutEditor/Controls/Kick.rect"])),
              punch[2]) << "and never over kick";
    EXPECT_LT(clamped["plain.TouchPunchX"].get<int>(), 0) << "measured from the right edge";

    // The pause button, a square, dragged onto the middle of kick: beside it instead.
    const Json pushed = edit.One("pushed");
    const auto pause = box(pushed["LayoutEditor/Controls/Pause.rect"]);
    const Vec2 kick = centre(pushed["LayoutEditor/Controls/Kick.rect"]);
    const float kickRadius = box(pushed["LayoutEditor/Controls/Kick.rect"])[2] / 2;
    // The point of the square closest to the centre of kick, found by clamping that centre to the
    // square's sides. With kick at (1000, 500) and the square's left side at 1060, level with it,
    // the point is (1060, 500) and the distance 60; the two are clear of each other only if the
    // kick radius is less than that.
    const Vec2 nearest = glm::clamp(kick, Vec2(pause[0], pause[1]), Vec2(pause[0] + pause[2], pause[1] + pause[3]));
    EXPECT_GT(glm::distance(kick, nearest), kickRadius);

    // The sliders: the stick at its largest, the overlay at its faintest.
    const Json sized = edit.One("sized");
    EXPECT_EQ(sized["LayoutEditor/Card/SizeLabel.text"], "STICK SIZE") << "the size slider sizes the control last touched";
    // The stick's radius is 0.15 of the screen height, enlarged 1.5 times; doubled for the width
    // and scaled to 720 that makes 324.
    EXPECT_NEAR(box(sized["LayoutEditor/Controls/Stick.rect"])[2], 0.15f * 1.5f * 2 * 720, 1.0f);
    // The store keeps a whole number: 0.15 × 1.5 = 0.225 of the height, times 10000, is 2250.
    EXPECT_EQ(sized["plain.TouchStickSize"], 2250);
    EXPECT_EQ(sized["plain.TouchOpacity"], 20);
    EXPECT_EQ(edit.One("closed")["Settings.visible"], true) << "DONE goes back to the settings";
    EXPECT_EQ(edit.One("closed")["Home.visible"], true);

    // Another run on the same saves: the level's pause button, then the editor, as left.
    const ScenarioRun level = Scenario("touch_layout_level", saves);
    ASSERT_EQ(level.code, 0) << level.output;
    const ScenarioRun again = Scenario("touch_layout_reopen", saves);
    ASSERT_EQ(again.code, 0) << again.output;
    // All four parts of each rect are compared, so the size has to come back as well as the place.
    // The pause button is checked in the level's HUD and in the editor, two different objects that
    // read the same saved values.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(level.One("level")["HUDButtons/PauseButton.rect"][i].get<float>(), pause[i], 0.5f) << i;
        EXPECT_NEAR(again.One("reopened")["LayoutEditor/Controls/Pause.rect"][i].get<float>(), pause[i], 0.5f) << i;
        EXPECT_NEAR(again.One("reopened")["LayoutEditor/Controls/Punch.rect"][i].get<float>(), punch[i], 0.5f) << i;
    }
    // RESET: the places and sizes of the game, the chosen opacity kept.
    const Json reset = again.One("reset");
    // The comparison is with the rect from the first run's opening probe, taken before anything
    // was dragged.
    EXPECT_EQ(reset["LayoutEditor/Controls/Punch.rect"], open["LayoutEditor/Controls/Punch.rect"]);
    EXPECT_EQ(reset["plain.TouchPunchX"], -3600);
    EXPECT_EQ(reset["plain.TouchOpacity"], 20);
    std::filesystem::remove_all(saves.substr(11));
}

// The voice-choice rule, seen from outside: hits in quick succession ask for
// the same few names again and again, and each sounds on one voice at a time,
// a new one restarting it there; once the clips are over every voice is idle.
TEST(ScenarioTest, ASoundThatPlaysAgainRestartsOnItsVoiceInsteadOfDoubling) {
    const ScenarioRun run = Scenario("voices");
    ASSERT_EQ(run.code, 0) << run.output;
    const Json fight = run.One("fight");
    // There have to be enough blows for names to repeat; with too few, one voice for each name
    // would prove nothing.
    ASSERT_GE(fight["audio.effects"].size(), 6u) << "the blows were heard";
    std::map<std::string, int> sounding;
    // An idle voice carries the plain tag "Audio", and a sounding one the name of its clip, so
    // this counts how many voices play each name at the same moment.
    for (const Json& tag : fight["audio.voices"])
        if (tag != "Audio") ++sounding[tag.get<std::string>()];
    // At least two different names have to be sounding, or the loop below would have next to
    // nothing to check.
    EXPECT_GE(sounding.size(), 2u);
    for (const auto& [name, voices] : sounding) EXPECT_EQ(voices, 1) << name;
    const Json after = run.One("after");
    for (const Json& tag : after["audio.voices"]) EXPECT_EQ(tag, "Audio");
}

// Two spawned objects take the names of engine value groups. The object answers for what every
// object has, such as position and active, while OC and name, which are no built-ins of an object,
// still go to the store and the scene.
TEST(ScenarioTest, ObjectsCalledSavedOrSceneKeepTheirBuiltIns) {
    const std::string file = "/tmp/pulp-named-like-engine-" + std::to_string(::getpid()) + ".json";
    std::FILE* f = std::fopen(file.c_str(), "w");
    std::fputs(R"({"scene": "TestStage", "saved": {"OC": 7}, "frames": 1,
                   "spawn": [{"name": "saved", "template": "Banana", "position": [0, 2, 3]},
                             {"name": "scene", "template": "Banana", "position": [0, 2, 4]}],
                   "steps": [{"frame": 1, "probe": "p", "read": ["saved.position", "saved.active", "saved.OC",
                                                                  "scene.position", "scene.name", "plain.active"]}]})",
               f);
    std::fclose(f);
    const auto [code, out] = RunGame("--headless --scenario " + file);
    std::remove(file.c_str());
    ASSERT_EQ(code, 0) << out;
    // Log text may come before the JSON, so reading starts at the first brace. The rest is parsed
    // as a single value, which means that this scenario may print only its one probe and nothing
    // after it.
    const Json values = Json::parse(out.substr(out.find('{')))["values"];
    EXPECT_TRUE(values["saved.position"].is_array()) << out;
    EXPECT_EQ(values["saved.active"], true);
    EXPECT_EQ(values["saved.OC"], 7);
    EXPECT_TRUE(values["scene.position"].is_array());
    EXPECT_EQ(values["scene.name"], "TestStage");
    EXPECT_TRUE(values["plain.active"].is_null()) << "no object called plain: the store's key";
}

TEST(ScenarioTest, APunchInTheStreetBreaksABoxAndItsOrangesLeaveThePool) {
    const ScenarioRun run = Scenario("break_box");
    ASSERT_EQ(run.code, 0) << run.output;
    const Json before = run.One("before"), after = run.One("after");
    EXPECT_EQ(before["Breakables/Box1.active"], true);
    EXPECT_EQ(after["Breakables/Box1.active"], false);
    EXPECT_EQ(after["GamePlay/Pieces.active"], true);
    EXPECT_NEAR(after["GamePlay/Pieces.position"][1].get<float>(), 0.0f, 0.01f);  // on the road
    // Here the box stores a plain number of oranges, unlike the enemy with its list, so the number
    // itself is subtracted from the size of the pool. It is read while the box is still whole.
    EXPECT_EQ(after["GamePlay/GamePlayManager._oranges"].size(),
              before["GamePlay/GamePlayManager._oranges"].size() -
                  before["Breakables/Box1/BreakableObj._orangeCount"].get<std::size_t>());
}

// A tap goes where a finger would: what is on top at the button's middle takes it.
TEST(ScenarioTest, ATapClicksOnlyAButtonAFingerCouldPress) {
    // The click counts add up over one run, so a tap that was refused shows as a number that did
    // not rise: 1 stays 1 through "under a panel", and 3 stays 3 through "layer hidden". The order
    // of the table is the order of the run.
    const ScenarioRun run = Scenario("tap_buttons");
    ASSERT_EQ(run.code, 0) << run.output;
    const struct {
        const char* probe;
        int clicks;  // of the pause button so far
    } cases[] = {{"start", 0},
                 {"shown", 1},
                 {"hidden by the pause", 1},
                 {"resumed", 1},
                 {"under a panel", 1},
                 {"under a faded panel", 2},
                 {"under a panel letting touches through", 3},
                 {"not interactable", 3},
                 {"switched off", 3},
                 {"layer hidden", 3},
                 {"pause and resume in one step", 4}};
    for (const auto& c : cases) {
        // Makes sure that the probe was printed at all, so that a renamed label is reported with
        // the program's output and not as a wrong click count.
        ASSERT_FALSE(run.One(c.probe).is_null()) << c.probe << "\n" << run.output;
        EXPECT_EQ(run.One(c.probe)["HUDButtons/PauseButton.clicks"], c.clicks) << c.probe;
    }
    // What the taps did, and a probe tells why a tap did nothing.
    const Json shown = run.One("shown");
    EXPECT_EQ(shown["PauseMenu.visible"], true);
    EXPECT_EQ(shown["HUDButtons/PauseButton.visible"], false) << "the pause menu replaces the HUD";
    EXPECT_EQ(shown["time.paused"], true);
    EXPECT_EQ(shown["time.timeScale"], 0.0);
    const Json resumed = run.One("resumed");
    EXPECT_EQ(resumed["PauseMenu/Card/Resume.clicks"], 1);
    EXPECT_EQ(resumed["PauseMenu.visible"], false);
    EXPECT_EQ(resumed["HUD.visible"], true);
    EXPECT_EQ(resumed["time.timeScale"], 1.0);
    // Together with the next line this agrees with the table: while the menu is visible the tap is
    // refused and the count stays at 1, and once it is faded it no longer reads as visible and the
    // count goes to 2.
    EXPECT_EQ(run.One("under a panel")["PauseMenu.visible"], true);
    EXPECT_EQ(run.One("under a faded panel")["PauseMenu.visible"], false);
    EXPECT_EQ(run.One("switched off")["HUDButtons/PauseButton.visible"], false);
    EXPECT_EQ(run.One("layer hidden")["HUDButtons/PauseButton.visible"], false);
    // Both taps have to work within one step: the pause button goes from 3 clicks to 4 and resume
    // from 1 to 2. The time scale is back at 1, so the resume came after the pause.
    const Json both = run.One("pause and resume in one step");
    EXPECT_EQ(both["PauseMenu/Card/Resume.clicks"], 2);
    EXPECT_EQ(both["time.timeScale"], 1.0);
}

TEST(ScenarioTest, ProbesReadTheUIAndTheClock) {
    const ScenarioRun run = Scenario("tap_buttons");
    ASSERT_EQ(run.code, 0) << run.output;
    const Json start = run.One("start");
    EXPECT_EQ(start["HUDButtons/PauseButton.visible"], true);
    EXPECT_EQ(start["PauseMenu.visible"], false);
    // Pinned 20 from the right and 104 down, 84 square, on the reference screen.
    EXPECT_EQ(start["HUDButtons/PauseButton.rect"], Json::parse("[1176, 104, 84, 84]"));
    EXPECT_TRUE(start["PauseMenu.rect"].is_null()) << "not on the screen";
    // A button that is switched off has no place on the screen, so its rect is null and not its
    // last position.
    EXPECT_TRUE(run.One("switched off")["HUDButtons/PauseButton.rect"].is_null());
    EXPECT_FALSE(start["HUDButtons/PauseButton/Label.text"].get<std::string>().empty());
    // The short form finds the text of the object's widget by itself; the long form names the
    // component. Both have to read the same string.
    EXPECT_EQ(start["HUDButtons/PauseButton/Label.text"], start["HUDButtons/PauseButton/Label/UIText.text"]);
    EXPECT_EQ(start["time.timeScale"], 1.0);
    EXPECT_EQ(start["time.frameCount"], 1);

    // A wider phone: the layout widens in reference pixels, the button keeps its
    // size and corner, and the tap lands on its real pixels.
    const ScenarioRun wide = Scenario("tap_wide_screen");
    ASSERT_EQ(wide.code, 0) << wide.output;
    // The distance to the right edge stays at 20: 1456 + 84 + 20 = 1560, against 1176 + 84 + 20 =
    // 1280 on the reference screen. Only the left value changes, by the 280 the layout has gained.
    EXPECT_EQ(wide.One("before")["HUDButtons/PauseButton.rect"], Json::parse("[1456, 104, 84, 84]"));
    EXPECT_EQ(wide.One("after")["HUDButtons/PauseButton.clicks"], 1);
}

TEST(ScenarioTest, ThePauseButtonHoldsTheLevelStillUntilResume) {
    const ScenarioRun run = Scenario("pause");
    ASSERT_EQ(run.code, 0) << run.output;
    const Json paused = run.One("paused"), later = run.One("60 frames later");
    EXPECT_EQ(paused["time.paused"], true);
    EXPECT_EQ(paused["PauseMenu.visible"], true);
    EXPECT_EQ(paused["HUD.visible"], false);
    // Exact equality, with no tolerance: a paused level may not move anyone by even a rounding
    // error, and the same goes for the game clock below.
    for (const char* who : {"Player.position", "W1_Still1.position", "W1_Still2.position"})
        EXPECT_EQ(later[who], paused[who]) << who;
    EXPECT_EQ(later["time.time"], paused["time.time"]);
    const Json resumed = run.One("resumed");
    EXPECT_EQ(resumed["time.paused"], false);
    EXPECT_EQ(resumed["HUD.visible"], true);
    EXPECT_EQ(resumed["PauseMenu.visible"], false);
    EXPECT_EQ(resumed["Player/PlayerControl._waitForInput"], true) << "the fighter waits for the player's hands";
    // The clock has to have run more than 1.5 s past the moment of the pause, which shows that
    // time itself goes on and not just that the flag was cleared.
    EXPECT_GT(run.One("playing on")["time.time"].get<double>(), paused["time.time"].get<double>() + 1.5);
}

// Taps on the dummy's switch, a punch, punch, kick: the HUD's line is what
// the dummy lost, two punches and a kick of the fighter's.
TEST(ScenarioTest, TheTrainingRoomsLineShowsTheDamageTheDummyTook) {
    const ScenarioRun run = Scenario("training_room");
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(run.One("guard")["Dummy/EnemyControl._dummyMode"], "Guard");
    EXPECT_NE(run.One("guard")["HUDButtons/DummyModes/Guard/UIImage.color"],
              run.One("guard")["HUDButtons/DummyModes/Stand/UIImage.color"]) << "the chosen mode is lit";
    EXPECT_EQ(run.One("stand")["Dummy/EnemyControl._dummyMode"], "Stand");
    const Json after = run.One("after");
    // The loss is measured from the maximum health, so it counts everything the dummy took since
    // it was full.
    const float lost = after["Dummy/CharacterControl._maximumHealth"].get<float>() -
                       after["Dummy/CharacterControl._currentHealth"].get<float>();
    EXPECT_NEAR(lost, 2 * after["Player/CharacterControl._punchDamage"].get<float>() +
                          after["Player/CharacterControl._kickDamage"].get<float>(), 1e-4);
    char shown[64];
    // Formatted with one decimal, as the HUD shows it: a loss of 5 becomes "5.0", giving "PUNCH,
    // PUNCH, KICK: 5.0" and "TOTAL 5.0". Both lines carry the same number because this was the
    // only series of blows.
    std::snprintf(shown, sizeof shown, "%.1f", lost);
    EXPECT_EQ(after["HUD/Move.text"], std::string("PUNCH, PUNCH, KICK: ") + shown);
    EXPECT_EQ(after["HUD/Total.text"], std::string("TOTAL ") + shown);
}

TEST(ScenarioTest, ObjectsMadeDuringTheRunAreNamedWhenTheStepRuns) {
    // The scenario names a banana that the box drops only during the run. Its probe can work only
    // if the name is looked up when the step runs and not when the file is read.
    const ScenarioRun run = Scenario("late_object");
    ASSERT_EQ(run.code, 0) << run.output;
    const Json dropped = run.One("dropped");
    EXPECT_EQ(dropped["Banana.active"], true);
    const Json box = dropped["Breakables/Box1.position"];
    EXPECT_NEAR(dropped["Banana.position"][0].get<float>(), box[0].get<float>(), 1.0f) << "dropped by the box";
    EXPECT_NEAR(dropped["Banana.position"][2].get<float>(), box[2].get<float>(), 1.0f);
    // Written through the same late lookup: one frame of falling from where it was put.
    const Json moved = run.One("moved")["Banana.position"];
    EXPECT_NEAR(moved[1].get<float>(), 3.0f, 0.05f);
    EXPECT_NEAR(moved[2].get<float>(), 6.0f, 0.05f);
}

// ---- grabs and lifts, on the game's own fighters and clips ----

float Num(const Json& values, const std::string& name) { return values[name].get<float>(); }

// The first frame of the "t" probes at which `field` reads `value`, or -1.
int FirstFrame(const ScenarioRun& run, const std::string& field, const Json& value) {
    // Goes through the raw output again because the sorted probes keep only their values and not
    // the frame number. The field has to be one that the "t" probe reads.
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        const Json j = Json::parse(line, nullptr, false);
        if (j.is_object() && j.value("probe", "") == "t" && j["values"][field] == value) return j["frame"].get<int>();
    }
    // Frames are compared as plain numbers by the tests, so -1 stands for "not seen" and fails any
    // check that a frame is above zero.
    return -1;
}

TEST(ScenarioTest, AHoldTakesTwoStrikesAndThePunchFinishesIt) {
    const ScenarioRun run = Scenario("grab_finisher");
    ASSERT_EQ(run.code, 0) << run.output;
    const Json before = run.One("before"), held = run.One("held");
    const float health = Num(before, "E1/CharacterControl._currentHealth");
    const float grab = Num(before, "Player/CharacterControl._grabDamage");
    EXPECT_EQ(held["Player/CharacterControl._state"], "GRAB");
    EXPECT_EQ(held["E1/CharacterControl._state"], "GRABBED");
    // Held at arm's length, in the move's own distance.
    EXPECT_GT(held["E1/Model.position"][2].get<float>(), 0.5f);
    EXPECT_LT(held["E1/Model.position"][2].get<float>(), 0.9f);
    // Each strike in the hold costs one grab damage, and the finisher costs a punch instead. With
    // a health of 20, a grab of 1 and a punch of 2, the probes read 19, 18 and then 16.
    EXPECT_NEAR(Num(run.One("step 1"), "E1/CharacterControl._currentHealth"), health - grab, 1e-3f);
    EXPECT_NEAR(Num(run.One("step 2"), "E1/CharacterControl._currentHealth"), health - 2 * grab, 1e-3f);
    EXPECT_EQ(run.One("step 2")["E1/CharacterControl._state"], "GRABBED");
    // The finisher lets go as it strikes: the fighter is already in ATTACK with the hold cleared,
    // and the thug reads HIT and no longer GRABBED.
    const Json finisher = run.One("finisher");
    EXPECT_EQ(finisher["Player/CharacterControl._state"], "ATTACK");
    EXPECT_EQ(finisher["Player/CharacterControl._grabbed"], false);
    EXPECT_EQ(finisher["E1/CharacterControl._state"], "HIT");
    const Json after = run.One("after");
    EXPECT_NEAR(Num(after, "E1/CharacterControl._currentHealth"),
                health - 2 * grab - Num(before, "Player/CharacterControl._punchDamage"), 1e-3f);
    EXPECT_EQ(after["E1/CharacterControl._state"], "IDLE");
    EXPECT_EQ(after["E1/CharacterControl._iamGrabbed"], false);
}

TEST(ScenarioTest, TheHeldThugBreaksFreeWhenTheNextStrikeComesTooLate) {
    const ScenarioRun run = Scenario("grab_escape");
    ASSERT_EQ(run.code, 0) << run.output;
    const std::vector<Json> t = run.Values("t");
    ASSERT_FALSE(t.empty());
    const float start = Num(t.front(), "E1/CharacterControl._currentHealth");
    // One strike's worth, however long he is held: the presses during it did nothing.
    EXPECT_LT(Num(t.back(), "E1/CharacterControl._currentHealth"), start);
    // All the health he lost over the whole run. The loop then checks that no reading in between
    // was lower than the last one.
    const float once = start - Num(t.back(), "E1/CharacterControl._currentHealth");
    for (const Json& v : t) EXPECT_GE(Num(v, "E1/CharacterControl._currentHealth"), start - once - 1e-3f);
    // Free after the strike's end and the release time, not before.
    const int free = FirstFrame(run, "E1/CharacterControl._state", "HIT");
    EXPECT_GT(free, 90);
    EXPECT_LT(free, 130);
    // Both sides of the hold have to end in the same probe. This works only because the "t" probes
    // begin while the thug is held; an earlier one would already read false.
    EXPECT_EQ(FirstFrame(run, "Player/CharacterControl._grabbed", false), free);
    EXPECT_EQ(t.back()["E1/CharacterControl._state"], "IDLE");
}

TEST(ScenarioTest, TheThirdGrabInARowMeetsAGuardOrACounter) {
    // Whether the thug guards or counters may differ with the seed, so the run is repeated with
    // several, the empty text leaving the default. Either answer passes, but the grab must not
    // succeed.
    for (const char* seed : {"", "--seed 11", "--seed 12", "--seed 13"}) {
        const ScenarioRun run = Scenario("third_grab", seed);
        ASSERT_EQ(run.code, 0) << run.output;
        SCOPED_TRACE(seed);
        EXPECT_EQ(run.One("first")["Player/CharacterControl._grabbed"], true);
        EXPECT_EQ(run.One("second")["Player/CharacterControl._grabbed"], true);
        EXPECT_EQ(run.One("before third")["E1/CharacterControl._state"], "IDLE");
        const Json third = run.One("third");
        EXPECT_EQ(third["Player/CharacterControl._grabbed"], false);
        const std::string state = third["E1/CharacterControl._state"].get<std::string>();
        EXPECT_TRUE(state == "DEFENCE" || state == "ATTACK") << state;
        // The refused grab is not added to the count, which stays at the two that worked.
        EXPECT_EQ(third["Player/CharacterControl._standingGrabCount"], 2);
    }
}

TEST(ScenarioTest, AThugSeizedOnTheFloorStillLiesThereWhenLetGo) {
    const ScenarioRun run = Scenario("ground_grab");
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(run.One("down")["E1/CharacterControl._state"], "KNOCKDOWN");
    const Json held = run.One("held");
    EXPECT_EQ(held["Player/CharacterControl._grabbed"], true);
    EXPECT_EQ(held["Player/CharacterControl._groundGrab"], true);
    const int released = FirstFrame(run, "Player/CharacterControl._grabbed", false);
    ASSERT_GT(released, 0);
    // While he is held his state is not KNOCKDOWN, so the first probe that reads it has to be the
    // one in which the hold ended. He goes back to lying without standing up in between.
    EXPECT_EQ(FirstFrame(run, "E1/CharacterControl._state", "KNOCKDOWN"), released);
    // Cut short: up 0.75 s after the release (probes every third frame).
    const int up = FirstFrame(run, "E1/CharacterControl._state", "STANDINGUP");
    // 0.75 s at 60 frames a second is 45 frames: released at 120, up at 165. Probes three frames
    // apart can place the difference one step off, at 42 or 48.
    EXPECT_NEAR(up - released, 45, 3);
}

TEST(ScenarioTest, TheGrabKeyLiftsABarrelAndTheJumpKeyThrowsIt) {
    const ScenarioRun run = Scenario("lift_barrel");
    ASSERT_EQ(run.code, 0) << run.output;
    const Json lifting = run.One("lifting"), carrying = run.One("carrying");
    EXPECT_EQ(lifting["Player/CharacterControl._state"], "LIFT");
    EXPECT_EQ(lifting["Barrel/BreakableObj._lifted"], true);
    // While carrying, the fighter is back in IDLE with his attack lock open; he has to be free to
    // act again for the throw to follow.
    EXPECT_EQ(carrying["Player/CharacterControl._state"], "IDLE");
    EXPECT_EQ(carrying["Player/CharacterControl._attackLock"], false);
    // An object reference reads as its path. Finding the barrel below the hand's holder shows that
    // it was attached to the hand and not just marked as lifted.
    EXPECT_NE(carrying["Player/CharacterControl._liftedObj"].get<std::string>().find("RightHandWeaponHolder/Barrel"),
              std::string::npos);
    // Thrown, not jumped: the feet never leave the ground.
    EXPECT_EQ(run.One("throwing")["Player/CharacterControl._state"], "ATTACK");
    EXPECT_NEAR(run.One("throwing")["Player.position"][1].get<float>(), 0.0f, 0.02f);
    const Json thrown = run.One("thrown");
    EXPECT_EQ(thrown["Player/CharacterControl._lifting"], false);
    // The flag and the reference have to be cleared together, so that nothing still points at a
    // barrel that has left the hands.
    EXPECT_TRUE(thrown["Player/CharacterControl._liftedObj"].is_null());
    EXPECT_NEAR(thrown["Player.position"][1].get<float>(), 0.0f, 0.02f);
}

TEST(ScenarioTest, ABlowOnTheCarrierDropsTheBarrelFirst) {
    const ScenarioRun run = Scenario("carrier_hit");
    ASSERT_EQ(run.code, 0) << run.output;
    const float full = Num(run.One("carrying"), "Player/CharacterControl._currentHealth");
    bool struck = false;
    for (const Json& v : run.Values("t")) {
        // Readings at full health are passed over. From the first one that shows a loss, the hands
        // have to be empty, so the barrel is gone no later than the probe in which the blow shows.
        if (Num(v, "Player/CharacterControl._currentHealth") >= full) continue;
        struck = true;
        EXPECT_EQ(v["Player/CharacterControl._lifting"], false);
        EXPECT_TRUE(v["Player/CharacterControl._liftedObj"].is_null());
    }
    // Without a blow the loop above would have checked nothing and passed.
    EXPECT_TRUE(struck) << "the thug never struck";
}

TEST(ScenarioTest, AThrownBoxStrikesEachThugInItsWayOnceAndBreaksOnce) {
    const ScenarioRun run = Scenario("thrown_crate");
    ASSERT_EQ(run.code, 0) << run.output;
    const Json before = run.One("before");
    // The expected damage of a throw is the box's own value times the fighter's multiplier, so 4
    // and 1.5 would give 6. The flying box has to carry that product, and each thug has to lose it
    // once; a second strike would double the loss.
    const float damage = Num(before, "Box/BreakableObj._throwDamage") * Num(before, "Player/CharacterControl._weaponDamageMuliplyer");
    EXPECT_NEAR(Num(run.One("thrown"), "Box/BreakableObj._currentDamage"), damage, 1e-4f);
    // A copy and not a reference, because the list it comes from is a temporary that is gone at
    // the end of this line.
    const Json end = run.Values("t").back();
    EXPECT_EQ(end["Box.active"], false);
    for (const char* who : {"E1/CharacterControl._currentHealth", "E2/CharacterControl._currentHealth"})
        EXPECT_NEAR(Num(end, who), Num(before, who) - damage, 1e-3f) << who;
}

TEST(ScenarioTest, TheGunFiresAcrossTheStreetWithItsShotAndAMomentOfSlowMotion) {
    const ScenarioRun run = Scenario("gun_shot");
    ASSERT_EQ(run.code, 0) << run.output;
    const Json armed = run.One("armed");
    ASSERT_EQ(armed["Gun/Weapons._picked"], true);
    const float start = Num(armed, "E1/CharacterControl._currentHealth");
    const float damage = Num(armed, "Gun/Weapons._damage") * Num(armed, "Player/CharacterControl._weaponDamageMuliplyer");
    bool slowed = false;
    for (const Json& v : run.Values("t")) {
        const Json& heard = v["audio.effects"];
        // True for each probe whose list of effects holds the shot. Probes without it have to show
        // full health, so the list has to go on naming the shot after the thug was struck.
        const bool shot = std::find(heard.begin(), heard.end(), Json("GunShot")) != heard.end();
        // The thug is struck at the shot, not before it.
        if (!shot) EXPECT_NEAR(Num(v, "E1/CharacterControl._currentHealth"), start, 1e-4f);
        // Slow motion counts only together with the shot, and one probe below half speed is
        // enough, since it lasts just a moment.
        if (shot && Num(v, "time.timeScale") < 0.5f) slowed = true;
    }
    EXPECT_TRUE(slowed);
    // The last reading shows the loss of exactly one shot: the gun's damage times the fighter's
    // multiplier.
    EXPECT_NEAR(Num(run.Values("t").back(), "E1/CharacterControl._currentHealth"), start - damage, 1e-3f);
}

}  // namespace
}  // namespace pulp::test
