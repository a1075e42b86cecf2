// The controller's state logic: triggers, damped floats, exit times, any-state
// transitions, the override table, state callbacks and content errors.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>

#include "AnimationTestScene.h"
#include "platform/animation/AnimatorOverrideController.h"
#include "platform/io/Log.h"
#include "platform/animation/StateCallback.h"

namespace pulp::test {
namespace {

// Drives an animator on the demo figure with controllers written as JSON into the temporary asset
// folder, steps the engine by hand and reads back state names, times, parameters, bone rotations
// and clip events. Callback objects are built from a class name in the JSON, so a test holds no
// handle to them; they report through this pointer into the fixture's list instead. The fixture
// sets the pointer before a test body runs and clears it at the end. A change made between steps,
// such as a trigger or a jump to a state, shows in the current state after the next step, and the
// expected times count from there.
std::vector<std::string>* g_calls = nullptr;

// Writes "enter label State L0 @0.1" for every callback run.
class TestRecorder : public StateCallback {
    PULP_STATE_CALLBACK(TestRecorder)
public:
    // The label comes from the "label" key beside "type" in the controller's JSON. It tells two
    // recorders on one state apart, and a misspelt key such as "lable" is a content error.
    void VisitFields(FieldVisitor& v) override { v("label", label); }
    void OnStateEnter(Animator&, const AnimatorStateInfo& s, int layer) override { Say("enter", s, layer); }
    void OnStateExit(Animator&, const AnimatorStateInfo& s, int layer) override { Say("exit", s, layer); }
    std::string label;

private:
    // Builds one line such as "exit hurt Hurt L0 @0.4". One decimal hides the rounding error of
    // summed 0.1 s steps, so the tests can compare whole strings.
    void Say(const char* what, const AnimatorStateInfo& s, int layer) {
        char time[32];
        std::snprintf(time, sizeof time, "%.1f", s.normalizedTime);
        // The check for null matters at teardown: the engine belongs to the base fixture and is
        // destroyed after the list, so a callback run that late must find no list to write to.
        if (g_calls) g_calls->push_back(std::string(what) + " " + label + " " + s.name + " L" + std::to_string(layer) + " @" + time);
    }
};
// Ties the class to the "type" name used in the JSON below. A name without a registered class
// fails the load, as the "NoSuchCallback" case shows.
PULP_REGISTER_STATE_CALLBACK(TestRecorder);

constexpr float kFrame = 1.0f / 60.0f;

class AnimatorControllerTest : public AnimationTest {
protected:
    // Both clips are one second long, so a step of 0.1 s moves normalized time by 0.1 and the
    // expected times can be read straight off the step count.
    AnimatorControllerTest() {
        g_calls = &calls;
        assets.Write("t/Second", R"({"length": 1.0})");
        assets.Write("t/SecondLoop", R"({"length": 1.0, "loop": true})");
    }
    // Runs before the list and the base fixture's engine are destroyed, which keeps the pointer
    // from outliving what it points to.
    ~AnimatorControllerTest() override { g_calls = nullptr; }

    // Steps until `done` holds; the number of frames it took, or -1.
    int FramesUntil(const std::function<bool()>& done, float dt, int limit = 600) {
        // Steps before it asks, so a condition that already holds still costs one frame and
        // success is at least 1. That is why callers assert a result greater than 0. The default
        // limit allows 60 s at 0.1 s a frame, or 10 s at 60 frames a second.
        for (int i = 1; i <= limit; ++i) {
            Step(dt);
            if (done()) return i;
        }
        return -1;
    }

    std::vector<std::string> calls;
};

TEST_F(AnimatorControllerTest, ATriggerStaysSetUntilATransitionConsumesItAndResetClearsIt) {
    assets.Write("t/Triggers", R"({
      "parameters": [{"name": "Go", "type": "trigger"}],
      "layers": [{"name": "Base", "states": [
        {"name": "A", "clip": "t/SecondLoop"},
        {"name": "B", "clip": "t/Second", "transitions": [{"to": "A", "exitTime": 1}]}],
        "anyState": [{"to": "B", "conditions": [{"parameter": "Go"}]}]}]})");
    Animator* a = MakeFigure("t/Triggers");
    // The first step enters A, the first state listed, since the layer names no default state.
    Step(0.1f);
    EXPECT_EQ(StateOf(a), "A");

    a->SetTrigger("Go");
    EXPECT_TRUE(a->GetBool("Go"));
    // The transition is taken at the start of the step and B then plays the whole 0.1 s, which is
    // why one more step puts it at 0.2 and not at 0.1.
    Step(0.1f);
    EXPECT_EQ(StateOf(a), "B");
    EXPECT_FALSE(a->GetBool("Go")) << "the transition consumes its trigger";

    // Set again while in B: the any-state transition may not re-enter B, so the
    // trigger waits, and takes B again right after B hands back to A.
    a->SetTrigger("Go");
    Step(0.1f);
    EXPECT_EQ(StateOf(a), "B");
    EXPECT_NEAR(a->GetCurrentStateInfo(0).normalizedTime, 0.2, 1e-4) << "B was not restarted";
    EXPECT_TRUE(a->GetBool("Go"));
    ASSERT_GT(FramesUntil([&] { return StateOf(a) == "A"; }, 0.1f), 0);
    // The way back to A depends on exit time alone, so it leaves the trigger untouched. The
    // any-state transition does not fire in that same frame either; it needs the next step.
    EXPECT_TRUE(a->GetBool("Go"));
    Step(0.1f);
    EXPECT_EQ(StateOf(a), "B");
    EXPECT_FALSE(a->GetBool("Go"));

    ASSERT_GT(FramesUntil([&] { return StateOf(a) == "A"; }, 0.1f), 0);
    a->SetTrigger("Go");
    // Set and reset fall between two steps, so no step sees the trigger.
    a->ResetTrigger("Go");
    Steps(3, 0.1f);
    EXPECT_EQ(StateOf(a), "A") << "a reset trigger takes no transition";
}

TEST_F(AnimatorControllerTest, DampedFloatClimbsSteadilyAndCoversMostOfTheWayInOneDampTime) {
    struct Case {
        float damp, dt;
    };
    // The damp times come to 3, 12, 30 and 1 steps. The last case covers a whole damp time in a
    // single step, where a crude integration would be most likely to overshoot.
    for (const Case c : {Case{0.05f, kFrame}, Case{0.2f, kFrame}, Case{1.0f, 1.0f / 30.0f}, Case{0.05f, 0.05f}}) {
        SCOPED_TRACE("damp " + std::to_string(c.damp) + " dt " + std::to_string(c.dt));
        // A new scene gives each case a new figure, so neither the value nor the damping speed of
        // the previous case carries over.
        engine.NewScene("case");
        Animator* a = MakeFigure();
        float previous = a->GetFloat("Speed");
        ASSERT_EQ(previous, 0.0f);
        // Rounded and not truncated, because 0.05 divided by 1/60 may come out just below 3 in
        // floating point.
        const int perDamp = static_cast<int>(std::lround(c.damp / c.dt));
        for (int i = 1; i <= 4 * perDamp; ++i) {
            // The damping advances inside the call by the dt passed in. The engine is not stepped
            // here, and the new value can be read at once.
            a->SetFloat("Speed", 1.0f, c.damp, c.dt);
            const float v = a->GetFloat("Speed");
            EXPECT_GE(v, previous) << "step " << i;
            EXPECT_LE(v, 1.0f) << "step " << i;
            previous = v;
            if (i == perDamp) {
                // After one damp time the value must lie between 63 and 90 percent of the way, and
                // after four it must be past 97 percent. A range leaves the exact curve free.
                EXPECT_GE(v, 0.63f);
                EXPECT_LE(v, 0.90f);
            }
        }
        EXPECT_GT(previous, 0.97f);
    }
}

TEST_F(AnimatorControllerTest, AnUndampedSetStopsTheDampedMotion) {
    Animator* a = MakeFigure();
    // Three damped calls leave the value on its way up with some speed behind it.
    for (int i = 0; i < 3; ++i) a->SetFloat("Speed", 1.0f, 0.2f, kFrame);
    a->SetFloat("Speed", 0.0f);
    // A stale velocity would carry the value off its target.
    for (int i = 0; i < 10; ++i) a->SetFloat("Speed", 0.0f, 0.2f, kFrame);
    // Exact equality is intended: with value, target and speed all zero, a damped step has nothing
    // to add.
    EXPECT_EQ(a->GetFloat("Speed"), 0.0f);
    a->SetFloat("Speed", 1.0f, 0.0f, kFrame);
    EXPECT_EQ(a->GetFloat("Speed"), 1.0f) << "no damp time: at once";
}

TEST_F(AnimatorControllerTest, ExitTimeHoldsTheTransitionUntilTheStateHasPlayedThatFar) {
    struct Case {
        const char* clip;
        float exitTime;
        int framesInA;  // at 0.1 s a frame, on a 1 s clip
    };
    // The frame count is the exit time divided by 0.1. The looping case shows that normalized time
    // counts whole loops: 1.5 is the middle of the second pass, not 0.5 of the first.
    for (const Case c : {Case{"t/Second", 0.5f, 5}, Case{"t/SecondLoop", 1.5f, 15}, Case{"t/Second", 1.0f, 10}}) {
        SCOPED_TRACE(std::string(c.clip) + " exit " + std::to_string(c.exitTime));
        engine.NewScene("case");
        char json[1024];
        // The condition is true from the start, so exit time alone holds the transition back.
        std::snprintf(json, sizeof json, R"({
          "parameters": [{"name": "Ready", "type": "bool", "default": true}],
          "layers": [{"name": "Base", "states": [
            {"name": "A", "clip": "%s", "transitions": [{"to": "B", "exitTime": %g, "conditions": [{"parameter": "Ready"}]}]},
            {"name": "B", "clip": "t/Second"}]}]})", c.clip, c.exitTime);
        // Gives every case a file of its own: t/Exit5, t/Exit15 and t/Exit10.
        const std::string file = "t/Exit" + std::to_string(c.framesInA);
        assets.Write(file, json);
        Animator* a = MakeFigure(file);
        Steps(c.framesInA, 0.1f);
        EXPECT_EQ(StateOf(a), "A");
        // Exit time is compared with what was played before the step. With 0.5, the fifth frame
        // ends exactly there and still shows A; the sixth finds the time reached and moves on.
        EXPECT_NEAR(a->GetCurrentStateInfo(0).normalizedTime, c.exitTime, 1e-4);
        Step(0.1f);
        EXPECT_EQ(StateOf(a), "B");
    }
}

TEST_F(AnimatorControllerTest, ExitTimeWithAFalseConditionWaits) {
    assets.Write("t/Wait", R"({
      "parameters": [{"name": "Ready", "type": "bool"}],
      "layers": [{"name": "Base", "states": [
        {"name": "A", "clip": "t/Second", "transitions": [{"to": "B", "exitTime": 0.5, "conditions": [{"parameter": "Ready"}]}]},
        {"name": "B", "clip": "t/Second"}]}]})");
    Animator* a = MakeFigure("t/Wait");
    // Twelve steps pass the exit time of 0.5 and the end of the clip at 1.0. The bool has no
    // default in the JSON and starts false, so A stays.
    Steps(12, 0.1f);
    EXPECT_EQ(StateOf(a), "A");
    a->SetBool("Ready", true);
    Step(0.1f);
    EXPECT_EQ(StateOf(a), "B") << "past its exit time the transition goes as soon as the condition holds";
}

TEST_F(AnimatorControllerTest, AnAnyStateTransitionRestartsItsOwnStateOnlyWhenAllowed) {
    for (const bool reenter : {true, false}) {
        SCOPED_TRACE(reenter ? "may re-enter" : "may not re-enter");
        engine.NewScene("case");
        // Cleared after the scene change, so the list starts empty for the second case.
        calls.clear();
        const std::string name = reenter ? "t/Reenter" : "t/Stay";
        assets.Write(name, std::string(R"({
          "parameters": [{"name": "Hit", "type": "trigger"}],
          "layers": [{"name": "Base", "states": [
            {"name": "Idle", "clip": "t/SecondLoop"},
            {"name": "Hurt", "clip": "t/Second", "callbacks": [{"type": "TestRecorder", "label": "hurt"}],
             "transitions": [{"to": "Idle", "exitTime": 1}]}],
            "anyState": [{"to": "Hurt", "conditions": [{"parameter": "Hit"}], "canReenter": )") +
                                 (reenter ? "true" : "false") + "}]}]}");
        Animator* a = MakeFigure(name);
        Step(0.1f);
        a->SetTrigger("Hit");
        // The first of these steps enters Hurt and plays 0.1 s of it, so after four Hurt stands at
        // 0.4, well short of its own exit at 1.
        Steps(4, 0.1f);
        ASSERT_EQ(StateOf(a), "Hurt");
        a->SetTrigger("Hit");
        Step(0.1f);
        EXPECT_EQ(StateOf(a), "Hurt");
        if (reenter) {
            // A restart begins at zero and then plays this step's 0.1 s. Without re-entry the same
            // step would carry on from 0.4 to 0.5, as the other branch expects.
            EXPECT_NEAR(a->GetCurrentStateInfo(0).normalizedTime, 0.1, 1e-4);
            // Re-entering counts as leaving and entering: the exit reports the 0.4 reached before
            // the restart, the second enter reports 0.0.
            EXPECT_EQ(calls, (std::vector<std::string>{"enter hurt Hurt L0 @0.0", "exit hurt Hurt L0 @0.4",
                                                       "enter hurt Hurt L0 @0.0"}));
            EXPECT_FALSE(a->GetBool("Hit"));
        } else {
            EXPECT_NEAR(a->GetCurrentStateInfo(0).normalizedTime, 0.5, 1e-4);
            EXPECT_EQ(calls, (std::vector<std::string>{"enter hurt Hurt L0 @0.0"}));
            // The trigger is not consumed by a transition that was not allowed, so it stays set
            // for later.
            EXPECT_TRUE(a->GetBool("Hit"));
        }
    }
}

TEST_F(AnimatorControllerTest, ExitRunsBeforeEnterAndCallbacksSeeTheirStateAndLayer) {
    // The upper layer has one state without a clip or transitions. It is there to show the layer
    // index 1 and that nothing is reported for it when the base layer changes state.
    assets.Write("t/Callbacks", R"({
      "parameters": [{"name": "Go", "type": "trigger"}],
      "layers": [
        {"name": "Base", "states": [
          {"name": "A", "clip": "t/SecondLoop", "callbacks": [{"type": "TestRecorder", "label": "a"}],
           "transitions": [{"to": "B", "conditions": [{"parameter": "Go"}]}]},
          {"name": "B", "clip": "t/Second",
           "callbacks": [{"type": "TestRecorder", "label": "b1"}, {"type": "TestRecorder", "label": "b2"}],
           "transitions": [{"to": "A", "exitTime": 1}]}]},
        {"name": "Upper", "states": [{"name": "U", "callbacks": [{"type": "TestRecorder", "label": "u"}]}]}]})");
    Animator* a = MakeFigure("t/Callbacks");
    Step(0.1f);
    // The first step enters the default state of both layers, the base layer first.
    EXPECT_EQ(calls, (std::vector<std::string>{"enter a A L0 @0.0", "enter u U L1 @0.0"}));
    calls.clear();
    a->SetTrigger("Go");
    Step(0.1f);
    // The exit sees the time A had reached before this step, the enters see 0.0. Two callbacks on
    // one state run in the order the JSON lists them.
    EXPECT_EQ(calls, (std::vector<std::string>{"exit a A L0 @0.1", "enter b1 B L0 @0.0", "enter b2 B L0 @0.0"}));
    calls.clear();
    Step(2.0f);  // B plays past its end in one frame; it hands back at the next
    EXPECT_TRUE(calls.empty());
    Step(0.1f);
    // B's clip does not loop, yet its time runs on past 1: 0.1 from the step that entered it and
    // 2.0 from the long one. Exits also run in listed order, not in reverse.
    EXPECT_EQ(calls, (std::vector<std::string>{"exit b1 B L0 @2.1", "exit b2 B L0 @2.1", "enter a A L0 @0.0"}));
}

TEST_F(AnimatorControllerTest, AnotherClipInASlotAndTheTriggerReplayTheStateFromTheStart) {
    Animator* a = MakeFigure();
    // Clips are swapped through this table by slot name, so the controller shared through the
    // resources is left as it is.
    auto table = AnimatorOverrideController::For(*a);
    a->SetOverrideController(table);
    const auto kick = engine.resources().Load<AnimationClip>("animation/clips/Kick");
    const auto punch = engine.resources().Load<AnimationClip>("animation/clips/Punch");
    Step(kFrame);
    EXPECT_EQ(StateOf(a), "Locomotion");

    (*table)["Attack"] = kick;
    a->SetTrigger("Attack");
    Step(0.1f);
    ASSERT_EQ(StateOf(a), "Attack");
    // The state's length follows the clip in the override table.
    EXPECT_FLOAT_EQ(a->GetCurrentStateInfo(0).length, kick->length);
    EXPECT_GT(glm::angle(Bone(a, "UpperLegR").localRotation()), glm::radians(20.0f)) << "the kick is playing";
    Step(0.1f);

    // The next blow of a combo, while the kick is still playing.
    (*table)["Attack"] = punch;
    a->SetTrigger("Attack");
    // A step that differs from the earlier ones makes a restart plain: the time must be 0.06 s of
    // the punch, with nothing left over from the 0.2 s of the kick.
    Step(0.06f);
    const AnimatorStateInfo info = a->GetCurrentStateInfo(0);
    EXPECT_EQ(info.name, "Attack");
    EXPECT_FLOAT_EQ(info.length, punch->length);
    EXPECT_NEAR(info.normalizedTime, 0.06 / punch->length, 1e-4) << "restarted with the new clip";
    // Guards against a pose that lingers: the leg the kick had swung by more than 20 degrees must
    // be within 1 degree of rest once the punch plays.
    EXPECT_LT(glm::angle(Bone(a, "UpperLegR").localRotation()), glm::radians(1.0f)) << "the kick's leg is back at rest";

    ASSERT_GT(FramesUntil([&] { return StateOf(a) == "Locomotion"; }, kFrame), 0);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"PlaySFX(Whoosh)", "Check4Hit", "AttackLock"}))
        << "the kick was cut before its impact; the punch fired each event once";

    // A wrapper over the installed table sees its clips until it sets its own.
    auto wrapper = AnimatorOverrideController::For(*a);
    EXPECT_EQ(wrapper->Get("Attack"), punch);
    (*wrapper)["Attack"] = kick;
    // Writing through the wrapper changes the wrapper's own entry and leaves the table beneath it
    // alone.
    EXPECT_EQ(table->Get("Attack"), punch);
    // The wrapper reports the controller itself, not the table it was made over.
    EXPECT_EQ(wrapper->controller(), a->controller());
}

TEST_F(AnimatorControllerTest, ANewClipInThePlayingSlotShowsWithoutARestart) {
    Animator* a = MakeFigure();
    auto table = AnimatorOverrideController::For(*a);
    a->SetOverrideController(table);
    Steps(30, kFrame);
    // Half a second of play gives a time clearly above zero, so a restart would show as a drop.
    const double before = a->GetCurrentStateInfo(0).normalizedTime;
    (*table)["Idle"] = engine.resources().Load<AnimationClip>("animation/clips/Guard");
    Step(kFrame);
    const AnimatorStateInfo info = a->GetCurrentStateInfo(0);
    // The slot is called "Idle" while the state that plays it is "Locomotion": overrides go by
    // clip slot, not by state name.
    EXPECT_EQ(info.name, "Locomotion");
    EXPECT_FLOAT_EQ(info.length, 1.0f) << "the guard clip's length";
    EXPECT_GT(info.normalizedTime, before);
    // Guard holds the upper arm at -60 degrees about x.
    EXPECT_NEAR(glm::degrees(glm::angle(Bone(a, "UpperArmR").localRotation())), 63.0f, 3.0f);
}

TEST_F(AnimatorControllerTest, UnknownNamesAreANoOpWithOneWarningEach) {
    Animator* a = MakeFigure();
    // Capture starts after the figure is made, so log output from loading it is not counted.
    LogCapture log;
    for (int round = 0; round < 3; ++round) {
        a->SetBool("Nope", true);
        EXPECT_FALSE(a->GetBool("Nope"));
        a->SetFloat("Ghost", 1.0f, 0.1f, kFrame);
        a->SetFloat("Attack", 1.0f);  // a trigger, not a float
        a->SetTrigger("Speed");       // a float, not a trigger
        a->Play("NoSuchState");
        a->SetLayerWeight(7, 1.0f);
    }
    // Three rounds of seven calls give six warnings: setting and getting "Nope" together count as
    // one, and repeating a mistake adds none.
    EXPECT_EQ(log.WarningCount(), 6) << log.Text();
    EXPECT_TRUE(log.Contains("\"Ghost\""));
    EXPECT_TRUE(log.Contains("is a trigger, not a float"));
    // The steps would bring out a jump or a transition left pending by one of the bad calls.
    Steps(3, kFrame);
    EXPECT_EQ(StateOf(a), "Locomotion");
    EXPECT_EQ(a->GetFloat("Speed"), 0.0f);
}

TEST_F(AnimatorControllerTest, PlayJumpsToAStateAtTheNextStep) {
    Animator* a = MakeFigure();
    Step(kFrame);
    // The layer is given as -1 and the state is found on layer 0. The last argument is a
    // normalized start time, so 0.5 is halfway through the clip whatever its length.
    a->Play("KnockDown", -1, 0.5f);
    // The jump waits for a step; until then the old state is still reported.
    EXPECT_EQ(StateOf(a), "Locomotion");
    Step(0.08f);
    EXPECT_EQ(StateOf(a), "KnockDown");
    EXPECT_NEAR(a->GetCurrentStateInfo(0).normalizedTime, 0.6, 1e-4) << "0.5 and 0.08 s of a 0.8 s clip";
    a->Play("LiftLayer", 1);
    a->SetLayerWeight(1, 0.25f);
    Step(kFrame);
    EXPECT_EQ(StateOf(a, 1), "LiftLayer");
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0.25f);
    // Setting the weight of layer 1 leaves the base layer at full weight.
    EXPECT_FLOAT_EQ(a->GetLayerWeight(0), 1.0f);
}

TEST_F(AnimatorControllerTest, AMalformedControllerNamesItsFileAndTheJsonPath) {
    struct Case {
        const char* json;
        const char* path;
        const char* says;
    };
    // Stops inside the open "states" array. A case adds its states and closes the array, the
    // layer, the layer list and the document, or adds a key to the layer on the way.
    const std::string head = R"({"parameters": [{"name": "Speed", "type": "float"}, {"name": "Go", "type": "trigger"}], "layers": [{"name": "Base", "states": [)";
    const Case cases[] = {
        {R"({"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "Sped", "mode": "greater", "value": 1}]}]}]}]})",
         "/layers/0/states/0/transitions/0/conditions/0/parameter", "unknown parameter \"Sped\""},
        {R"({"name": "A"}], "anyState": [{"to": "Nowhere"}]}]})", "/layers/0/anyState/0/to", "unknown state \"Nowhere\""},
        {R"({"name": "A"}, {"name": "B", "clip": "t/NoSuchClip"}]}]})", "/layers/0/states/1/clip", "file not found"},
        {R"({"name": "A", "callbacks": [{"type": "NoSuchCallback"}]}]}]})", "/layers/0/states/0/callbacks/0/type",
         "unknown state callback class \"NoSuchCallback\""},
        {R"({"name": "A", "callbacks": [{"type": "TestRecorder", "lable": "x"}]}]}]})", "/layers/0/states/0/callbacks/0/lable",
         "unknown field"},
        {R"({"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "Speed"}]}]}]}]})",
         "/layers/0/states/0/transitions/0/conditions/0", "needs a \"mode\""},
        {R"({"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "Go", "mode": "greater", "value": 1}]}]}]}]})",
         "/layers/0/states/0/transitions/0/conditions/0/mode", "does not apply to the trigger"},
        {R"({"name": "A", "speedParameter": "Go"}]}]})", "/layers/0/states/0/speedParameter", "is a trigger"},
        {R"({"name": "A", "colour": "red"}]}]})", "/layers/0/states/0/colour", "unknown key"},
        {R"({"name": "A"}, {"name": "A"}]}]})", "/layers/0/states/1/name", "listed twice"},
        {R"({"name": "A", "blend": {"parameter": "Speed", "entries": []}}]}]})", "/layers/0/states/0/blend/entries",
         "at least one entry"},
        {R"({"name": "A"}], "defaultState": "B"}]})", "/layers/0/defaultState", "unknown state \"B\""},
        {R"({"name": "A"})", "", "malformed JSON"},
    };
    // Numbers the files t/Bad0 to t/Bad12, one per case.
    int n = 0;
    for (const Case& c : cases) {
        const std::string file = "t/Bad" + std::to_string(n++);
        SCOPED_TRACE(file + " " + c.path);
        assets.Write(file, head + c.json);
        try {
            engine.resources().Load<AnimatorController>(file);
            // Reached when a bad controller loads without complaint. An exception of another type
            // is not caught here and fails the test too.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            // The error names the controller being read, even where the cause is a clip file that
            // does not exist.
            EXPECT_EQ(e.file(), file);
            // The path points at the offending key or value, with array positions counted from 0.
            // Text that does not parse has no such place, hence the empty path of the last case.
            EXPECT_EQ(e.jsonPath(), c.path);
            EXPECT_NE(e.message().find(c.says), std::string::npos) << e.what();
        }
    }
}

// Names are looked up, not scanned: a layer of 50,000 states, each leading to
// the next, loads in seconds even with sanitizers (a scan per state took minutes), and a
// duplicate at its very end is still found. Another layer may reuse the names.
TEST_F(AnimatorControllerTest, AHugeLayerLoadsQuicklyAndStillFindsADuplicateName) {
    constexpr int kStates = 50000;
    // Each state leads to the next and the remainder sends the last one back to S0. With
    // `duplicate` set, one more state named S7 follows at the end.
    auto layer = [](const char* name, int states, bool duplicate) {
        std::string json = std::string(R"({"name": ")") + name + R"(", "states": [)";
        for (int i = 0; i < states; ++i)
            json += (i ? "," : "") + std::string(R"({"name": "S)") + std::to_string(i) +
                    R"(", "transitions": [{"to": "S)" + std::to_string((i + 1) % states) + R"(", "exitTime": 1}]})";
        return json + (duplicate ? R"(, {"name": "S7"}]})" : "]}");
    };
    assets.Write("t/Huge", R"({"layers": [)" + layer("Base", kStates, false) + "," + layer("Top", 3, false) + "]}");
    assets.Write("t/HugeTwice", R"({"layers": [)" + layer("Base", kStates, true) + "]}");
    // Started after both files are written, so the time covers the two loads and not the building
    // of the JSON.
    const auto start = std::chrono::steady_clock::now();
    const auto& huge = *engine.resources().Load<AnimatorController>("t/Huge");
    ASSERT_EQ(huge.layers.size(), 2u);
    // Targets are stored as an index within their own layer: S49999 leads to S0, which is 0. The
    // same holds for S2 in the second layer, though the name S0 also exists in the first.
    EXPECT_EQ(huge.layers[0].states[kStates - 1].transitions[0].target, 0);
    EXPECT_EQ(huge.layers[1].states[2].transitions[0].target, 0);
    try {
        engine.resources().Load<AnimatorController>("t/HugeTwice");
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
        // S0 to S49999 fill positions 0 to 49999, so the repeated S7 sits at 50000. The error
        // points at the second use of the name, not the first.
        EXPECT_EQ(e.jsonPath(), "/layers/0/states/" + std::to_string(kStates) + "/name");
        EXPECT_NE(e.message().find("\"S7\" is listed twice"), std::string::npos) << e.what();
    }
    // Generous, for a sanitizer build on a busy machine.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 60.0);
}

TEST_F(AnimatorControllerTest, AFigureWithABadControllerFailsToInstantiateAndSaysWhere) {
    // The clip is a number where a path is expected, so the controller fails while the figure is
    // being built.
    assets.Write("t/BadController", R"({"layers": [{"name": "Base", "states": [{"name": "A", "clip": 5}]}]})");
    assets.Write("t/BadFigure", R"({"template": "animation/Figure", "fields": {"Animator.controller": "t/BadController"}})");
    try {
        scene().Instantiate("t/BadFigure", Vec3(0.0f), kIdentityRotation);
        ADD_FAILURE() << "instantiated";
    } catch (const ContentError& e) {
        // The outer error belongs to the figure and its field. The controller's own file and path
        // are kept inside the message, so both ends of the chain can be found.
        EXPECT_EQ(e.file(), "t/BadFigure");
        EXPECT_EQ(e.jsonPath(), "/fields/Animator.controller");
        EXPECT_NE(e.message().find("t/BadController at /layers/0/states/0/clip"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(scene().AllObjects().empty()) << "nothing of the failed figure stays";
}

}  // namespace
}  // namespace pulp::test
