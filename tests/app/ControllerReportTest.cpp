// The developer view of controller assets (--check-controller).
#include <gtest/gtest.h>

#include "app/RunGame.h"
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>

#include "app/ControllerReport.h"
#include "platform/AnimationTestScene.h"
#include "platform/core/Resources.h"

namespace pulp::test {
namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The lines are compared with their indent and newline, so a changed value or depth fails. Only
// presence is asked for, in any order, apart from the blend entry: its two literals join into one
// string, so those two lines must follow each other.
TEST(ControllerReportTest, TheFighterControllerIsValidAndEveryPartIsListed) {
    Resources resources(PULP_ASSETS_DIR);
    std::ostringstream out;
    EXPECT_EQ(CheckController(resources, "animation/Fighter", out), 0) << out.str();
    const std::string text = out.str();
    for (const char* line : {
             "  Attack  trigger\n",
             "  Col2Ground  bool = true\n",
             "  IdleSpeed  float = 1\n",
             "  1 Carry  weight 0  mask UpperArmL, UpperArmR, LowerArmL, LowerArmR, HandL, HandR  default LiftLayer\n",
             "      Locomotion: blend on Speed\n"
             "        at 0: slot Idle (default animation/clips/Idle), speed x IdleSpeed, mirror IdleMirror\n",
             "      Attack: slot Attack (default animation/clips/Punch), speed x AttackSpeed, mirror AttackMirror\n",
             "      any state -> Attack  when Attack  (may re-enter)\n",
             "      Attack -> GrabIdle  when Grab and exit time 1\n",
             "      GrabIdle -> Locomotion  when !Grab\n",
             "\nvalid\n",
         })
        EXPECT_TRUE(Has(text, line)) << "missing: " << line << "\nin:\n" << text;
}

// Every kind of problem in one file; the report lists them all at once.
constexpr const char* kBroken = R"({
  "parameters": [{"name": "Speed", "type": "float"}, {"name": "Go", "type": "trigger"}],
  "layers": [{"name": "Base", "states": [
    {"name": "Idle", "clip": "animation/clips/Idle",
     "callbacks": [{"type": "NoSuchCallback"}],
     "transitions": [{"to": "Run", "conditions": [{"parameter": "Sped", "mode": "greater", "value": 0.1}]}]},
    {"name": "Run", "clip": "animation/clips/Sprint", "speedParameter": "Pace", "mirrorParameter": "Speed"},
    {"name": "Lost"}]}]})";

// The six rows account for the whole error count, so nothing else in kBroken may be reported; the
// unused parameter Go is no error. Run is not called unreachable although the condition on the
// only transition to it is broken, whereas no transition leads to Lost. Sped and Pace are unknown
// names, but Speed does exist, so mirroring by it is reported as a wrong type.
TEST(ControllerReportTest, EveryProblemIsNamedWithFileAndJsonPath) {
    TempAssets assets;
    assets.Write("t/Broken", kBroken);
    Resources resources(assets.root());
    std::ostringstream out;
    EXPECT_EQ(CheckController(resources, "t/Broken", out), 3);
    const std::string text = out.str();
    const std::pair<const char*, const char*> expected[] = {
        {"/layers/0/states/0/callbacks/0/type", "unknown state callback class \"NoSuchCallback\""},
        {"/layers/0/states/0/transitions/0/conditions/0/parameter", "unknown parameter \"Sped\""},
        {"/layers/0/states/1/clip", "animation/clips/Sprint: file not found"},
        {"/layers/0/states/1/speedParameter", "unknown parameter \"Pace\""},
        {"/layers/0/states/1/mirrorParameter", "a mirror parameter \"Speed\" is a float"},
        {"/layers/0/states/2", "state \"Lost\" cannot be reached"},
    };
    // Resource, JSON path and message are matched as one string, so the right message at a wrong
    // path fails.
    for (const auto& [path, says] : expected)
        EXPECT_TRUE(Has(text, std::string("  t/Broken at ") + path + ": " + says)) << path << "\nin:\n" << text;
    EXPECT_TRUE(Has(text, "errors (6):\n")) << text;
    EXPECT_TRUE(Has(text, "\ninvalid\n"));
    // What could be read is still shown.
    EXPECT_TRUE(Has(text, "      Idle -> Run  when Sped > 0.1\n")) << text;
}


// The results of CheckController seen as exit codes. The valid run reads from the temp folder too,
// so TempAssets has to provide the Fighter controller and its clips beside the file written here.
// A controller that is not there ends with 3, just like a broken one.
TEST(ControllerReportTest, TheProgramExitsWithZeroWhenValidAndThreeWhenNot) {
    TempAssets assets;
    assets.Write("t/Broken", kBroken);
    const std::string root = "--assets " + assets.root().string() + " --check-controller ";
    auto [code, out] = RunGame(root + "animation/Fighter");
    EXPECT_EQ(code, 0) << out;
    // tie assigns to the two names bound above, which works only because they are not const.
    std::tie(code, out) = RunGame(root + "t/Broken");
    EXPECT_EQ(code, 3) << out;
    EXPECT_TRUE(Has(out, "t/Broken at /layers/0/states/2: state \"Lost\"")) << out;
    std::tie(code, out) = RunGame(root + "t/Missing");
    EXPECT_EQ(code, 3) << out;
    EXPECT_TRUE(Has(out, "t/Missing: file not found")) << out;
}

}  // namespace
}  // namespace pulp::test
