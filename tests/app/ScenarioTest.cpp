// Scenarios run from outside: the real program on the game's own content,
// read back through the probe lines it prints.
#include <gtest/gtest.h>

#include <unistd.h>

#include "app/RunGame.h"

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>

#include "platform/core/Json.h"

namespace pulp::test {
namespace {

struct ScenarioRun {
    int code = -1;
    std::multimap<std::string, Json> probes;  // label -> values
    std::string output;
    std::vector<Json> Values(const std::string& label) const {
        std::vector<Json> out;
        for (auto [it, end] = probes.equal_range(label); it != end; ++it) out.push_back(it->second);
        return out;
    }
    Json One(const std::string& label) const {
        auto v = Values(label);
        return v.empty() ? Json() : v.front();
    }
};

ScenarioRun Scenario(const std::string& name, const std::string& extra = "") {
    ScenarioRun run;
    std::tie(run.code, run.output) =
        RunGame("--headless --scenario " + std::string(PULP_TEST_DATA) + "/../scenarios/" + name + ".json " + extra);
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.front() != '{') continue;
        const Json j = Json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("probe")) run.probes.emplace(j["probe"].get<std::string>(), j["values"]);
    }
    return run;
}

TEST(ScenarioTest, WalkingRightForASecondAtHalfStick) {
    const struct {
        const char* file;
        float distance;
    } cases[] = {{"walk_right", 1.25f}, {"walk_powered", 1.5f}};
    for (const auto& c : cases) {
        const ScenarioRun run = Scenario(c.file);
        ASSERT_EQ(run.code, 0) << run.output;
        const float moved = run.One("end")["Player.position"][2].get<float>() -
                            run.One("start")["Player.position"][2].get<float>();
        EXPECT_NEAR(moved, c.distance, 0.03f) << c.file;
        EXPECT_EQ(run.One("end")["Player/CharacterControl._state"], "IDLE");
    }
}

TEST(ScenarioTest, JumpsOnlyNearTheGroundLandsAndTurns) {
    const ScenarioRun run = Scenario("jump_and_turn");
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(run.One("rising")["Player/CharacterControl._state"], "JUMP");
    EXPECT_GT(run.One("rising")["Player.position"][1].get<float>(), 0.2f);
    EXPECT_EQ(run.One("landed")["Player/CharacterControl._state"], "IDLE");
    EXPECT_NEAR(run.One("landed")["Player.position"][1].get<float>(), 0.0f, 0.05f);
    EXPECT_EQ(run.One("too high")["Player/CharacterControl._state"], "IDLE");
    EXPECT_EQ(run.One("turning")["Player/CharacterControl._direction"], -1);
    const float midway = run.One("turning")["Player/CharacterControl._rot"].get<float>();
    EXPECT_GT(midway, 10.0f);
    EXPECT_LT(midway, 170.0f);  // eased, not snapped
    EXPECT_NEAR(run.One("turned")["Player/CharacterControl._rot"].get<float>(), 180.0f, 0.5f);
}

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
    const float standUpTime = run.One("standUpTime")["E1/CharacterControl._standUpTime"].get<float>();
    // The probe reads the state every second frame from frame 96.
    int lying = -1, standing = -1, frame = 96;
    std::string last;
    for (const Json& v : run.Values("t")) {
        const std::string state = v["E1/CharacterControl._state"].get<std::string>();
        if (state == "KNOCKDOWN" && last != "KNOCKDOWN") lying = frame;
        if (state == "STANDINGUP" && last != "STANDINGUP") standing = frame;
        last = state;
        frame += 2;
    }
    ASSERT_GT(lying, 0) << run.output;
    ASSERT_GT(standing, lying);
    EXPECT_NEAR((standing - lying) / 60.0f, standUpTime, 2.5f / 60.0f);
    EXPECT_EQ(last, "IDLE");  // up again
}

TEST(ScenarioTest, AnEnemyBroughtToZeroDiesAndIsCounted) {
    const ScenarioRun run = Scenario("death");
    ASSERT_EQ(run.code, 0) << run.output;
    const Json before = run.One("before"), after = run.One("after");
    EXPECT_EQ(after["E1/CharacterControl._state"], "DEATH");
    EXPECT_EQ(after["E1/CharacterControl._currentHealth"], 0.0);
    EXPECT_EQ(after["GamePlay/GamePlayManager._currentEnemieCount"].get<int>(),
              before["GamePlay/GamePlayManager._currentEnemieCount"].get<int>() - 1);
    EXPECT_EQ(after["GamePlay/GamePlayManager._oranges"].size(),
              before["GamePlay/GamePlayManager._oranges"].size() - before["E1/EnemyControl._orangeCounts"].size());
    EXPECT_TRUE(after["GamePlay/GamePlayManager._activeEnemies"].empty());
}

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
                 {"{\"scene\": \"TestStage\", \"steps\": [{\"frame\": 1, \"press\": [\"Banana\"]}]}", "Banana"},
                 {"{\"scene\": ", "malformed"}};
    for (const auto& c : cases) {
        const std::string file = "/tmp/pulp-bad-scenario-" + std::to_string(::getpid()) + ".json";
        FILE* f = std::fopen(file.c_str(), "w");
        std::fputs(c.body, f);
        std::fclose(f);
        const auto [code, out] = RunGame("--headless --scenario " + file);
        EXPECT_EQ(code, 3) << c.body;
        EXPECT_NE(out.find(c.words), std::string::npos) << out;
        EXPECT_NE(out.find(file), std::string::npos) << out;
        std::remove(file.c_str());
    }
}

TEST(ScenarioTest, APunchInTheStreetBreaksABoxAndItsOrangesLeaveThePool) {
    const ScenarioRun run = Scenario("break_box");
    ASSERT_EQ(run.code, 0) << run.output;
    const Json before = run.One("before"), after = run.One("after");
    EXPECT_EQ(before["Breakables/Box1.active"], true);
    EXPECT_EQ(after["Breakables/Box1.active"], false);
    EXPECT_EQ(after["GamePlay/Pieces.active"], true);
    EXPECT_NEAR(after["GamePlay/Pieces.position"][1].get<float>(), 0.0f, 0.01f);  // on the road
    EXPECT_EQ(after["GamePlay/GamePlayManager._oranges"].size(),
              before["GamePlay/GamePlayManager._oranges"].size() -
                  before["Breakables/Box1/BreakableObj._orangeCount"].get<std::size_t>());
}

}  // namespace
}  // namespace pulp::test
