// Clips on articulated figures: events, mirroring, root motion, layers and
// the bones (with their hand holders) that the poses move.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AnimationTestScene.h"
#include "platform/animation/AnimatorOverrideController.h"
#include "platform/io/Log.h"

namespace pulp::test {
namespace {

// One step at 60 frames a second. Checks that depend on exact sums pass rounder lengths to Step
// instead, such as 0.1 or 0.25.
constexpr float kFrame = 1.0f / 60.0f;

// The dot product of two unit quaternions is the cosine of half the angle between them, hence the
// doubled acos: a dot of 0.7071 gives 90 degrees. fabs is needed because q and -q are the same
// rotation, and min keeps a dot rounded just above 1 from turning acos into NaN.
float DegreesBetween(const Quat& a, const Quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))))));
}

// Mirrors across the plane x = 0. Directions can be compared this way anywhere, but world
// positions match only while the two models themselves stand mirrored about that plane.
Vec3 Reflect(const Vec3& v) { return Vec3(-v.x, v.y, v.z); }

// The partner of a bone or holder on the other side of the figure.
std::string OtherSide(const std::string& name) {
    // Names with the side written in front are swapped here, so "RightHandWeaponHolder" becomes
    // "LeftHandWeaponHolder". Names in another style, such as "UpperArmR", fall through to the
    // clip's own rule.
    if (name.starts_with("Left")) return "Right" + name.substr(4);
    if (name.starts_with("Right")) return "Left" + name.substr(5);
    return AnimationClip::MirrorBoneName(name);
}

// An event component that knows no event at all.
class Deaf : public Component, public AnimationEventTarget {
    PULP_COMPONENT(Deaf)
public:
    // Returning false says the event was not taken, which is what leads to the warning the test
    // below counts.
    bool OnAnimationEvent(std::string_view, const AnimationEventArgs&) override { return false; }
};

class AnimationClipTest : public AnimationTest {
protected:
    // A controller with one state playing `clip`.
    std::string OneState(const std::string& clip, const std::string& extra = "") {
        // Each call writes under a new name, t/Play0, then t/Play1, so a test can hold several
        // controllers without one overwriting another.
        const std::string name = "t/Play" + std::to_string(controllers_++);
        // `extra` is spliced in right after the quote that closes the clip's name, so it must
        // start with a comma, as in `, "mirrorParameter": "Flip"`. Flip is declared for every
        // controller but does nothing unless `extra` ties the state to it.
        assets.Write(name, R"({"parameters": [{"name": "Flip", "type": "bool"}],
                              "layers": [{"name": "Base", "states": [{"name": "Play", "clip": ")" +
                               clip + "\"" + extra + "}]}]}");
        return name;
    }

private:
    // Starts again at 0 in each test, because GoogleTest builds a new fixture object for each one.
    int controllers_ = 0;
};

TEST_F(AnimationClipTest, EventsFireOncePerPassInTimeOrderAtAnySpeedAndFrameLength) {
    // Listed out of time order on purpose, with one event at the very start and one at the very
    // end, where a pass meets the next and an event is most easily lost or doubled.
    assets.Write("t/Beats", R"({"length": 1.0, "loop": true, "events": [
        {"time": 0.9, "function": "Late"}, {"time": 0.0, "function": "Zero"}, {"time": 0.25, "function": "Quarter"},
        {"time": 1.0, "function": "End"}]})");
    assets.Write("t/Once", R"({"length": 0.5, "events": [
        {"time": 0.15, "function": "Hit"}, {"time": 0.3, "function": "Lock"}, {"time": 0.5, "function": "End"}]})");
    const std::string loop = OneState("t/Beats"), once = OneState("t/Once");
    // The frame lengths run from a small part of a pass to several passes at once: at speed 2 a
    // step of 2.5 s covers five passes of the looping clip.
    for (const float speed : {0.5f, 1.0f, 2.0f})
        for (const float dt : {kFrame, 0.35f, 2.5f})
            for (const bool looping : {true, false}) {
                SCOPED_TRACE("speed " + std::to_string(speed) + " dt " + std::to_string(dt) + (looping ? " loop" : " once"));
                engine.NewScene("case");
                Animator* a = MakeFigure(looping ? loop : once);
                // The loop that follows also relies on normalizedTime growing past 1 for the
                // one-pass clip; if it stopped at the clip's end, 3.2 would not be reached and the
                // test would hang.
                a->speed = speed;
                while (a->GetCurrentStateInfo(0).normalizedTime < 3.2) Step(dt);
                // Read back from the animator, because the last step overshoots 3.2 by an amount
                // that depends on speed and frame length, and the expected list must cover the
                // passes really played.
                const double reached = a->GetCurrentStateInfo(0).normalizedTime;
                std::vector<std::string> expected;
                if (looping) {
                    // Every pass over an event's time, none twice, in time order.
                    const std::pair<double, const char*> beats[] = {{0.0, "Zero"}, {0.25, "Quarter"}, {0.9, "Late"}, {1.0, "End"}};
                    // Ten passes are more than any case reaches. The comparison below is strict,
                    // so an event exactly at the reached time is still to come: at 5.0 the End of
                    // the fifth pass is not yet expected. Between passes, End comes before the
                    // Zero that shares its instant.
                    for (int pass = 0; pass < 10; ++pass)
                        for (const auto& [at, name] : beats)
                            if (pass + at < reached) expected.push_back(name);
                } else {
                    expected = {"Hit", "Lock", "End"};  // one pass; the last instant counts
                }
                EXPECT_EQ(recorder->events, expected) << "reached " << reached;
            }
}

TEST_F(AnimationClipTest, AnEventNoComponentTakesWarnsOnceByName) {
    assets.Write("t/Shout", R"({"length": 0.2, "loop": true, "events": [{"time": 0.1, "function": "Shout"}]})");
    Object* model = scene().CreateObject("Model");
    model->AddComponent<Deaf>();
    model->AddComponent<Animator>()->SetController(engine.resources().Load<AnimatorController>(OneState("t/Shout")));
    LogCapture log;
    // Three seconds of a 0.2 s loop pass the event about fifteen times, so a warning given on each
    // pass would be counted many times over.
    Steps(30, 0.1f);
    EXPECT_EQ(log.WarningCount(), 1) << log.Text();
    EXPECT_TRUE(log.Contains("\"Shout\""));
}

TEST_F(AnimationClipTest, AMirroredClipPosesTheFigureAsTheReflectionOfThePlainOne) {
    // The pose is lopsided on purpose: one arm, the opposite leg, turned middle bones and hips
    // shifted along x. A bone left unswapped or an axis with the wrong sign then shows up as a
    // difference.
    assets.Write("t/Twist", R"({"length": 0.5, "keys": [
        {"time": 0.0, "rotations": {"UpperArmR": [10, 20, 120], "LowerArmR": [-30, 15, 0], "Chest": [5, -20, 10],
                                    "Head": [0, 30, -10], "UpperLegL": [-40, 10, 5]},
                      "positions": {"Hips": [0.05, 0, 0.1]}},
        {"time": 0.5, "rotations": {"UpperArmR": [0, 40, 90], "LowerArmR": [-60, 0, 10], "Chest": [0, -10, 20],
                                    "Head": [10, 0, 0], "UpperLegL": [-10, 0, 0]},
                      "positions": {"Hips": [0.0, 0, 0.2]}}]})");
    // Both figures share this controller, so the Flip bool is the one thing that sets them apart.
    const std::string controller = OneState("t/Twist", R"(, "mirrorParameter": "Flip")");
    Animator* plain = MakeFigure(controller);
    Animator* mirrored = MakeFigure(controller);
    mirrored->SetBool("Flip", true);
    // 0.2 s lies between the two keys, so the mirroring is checked on an interpolated pose and not
    // just on a stored one.
    Step(0.2f);
    int compared = 0;
    for (const auto& bone : plain->figure().bones()) {
        const std::string name = bone.object->name();
        SCOPED_TRACE(name);
        Object& other = Bone(mirrored, OtherSide(name));
        const Vec3 p = Reflect(bone.object->position()), q = other.position();
        EXPECT_NEAR(glm::distance(p, q), 0.0f, 1e-4f) << "plain " << p.x << "," << p.y << "," << p.z;
        // Forward and up are enough to fix a rotation. The right axis is left out because it does
        // not simply reflect: a reflection changes handedness, so the mirrored bone's right axis
        // is the negative of the reflected one.
        EXPECT_NEAR(glm::distance(Reflect(bone.object->forward()), other.forward()), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(Reflect(bone.object->up()), other.up()), 0.0f, 1e-4f);
        ++compared;
    }
    // Without the count, a figure that listed no bones would pass the loop above without a single
    // comparison.
    EXPECT_EQ(compared, 18) << "every bone and both hand holders";
    // And it is a real pose, not the rest pose on both sides.
    EXPECT_GT(glm::distance(Bone(plain, "RightHandWeaponHolder").position(),
                            Reflect(Bone(plain, "LeftHandWeaponHolder").position())),
              0.3f);
}

TEST_F(AnimationClipTest, RootMotionMovesTheModelsLocalPositionByWhatThePassedTimeAdds) {
    // The `%s` takes "false" or "true" below, so the two clips differ in looping alone. One pass
    // rises to 0.5 at its middle and lands 1 unit ahead.
    const char* hop = R"({"length": 1.0, "loop": %s, "rootMotion": [
        {"time": 0.0, "y": 0, "z": 0}, {"time": 0.5, "y": 0.5, "z": 0.5}, {"time": 1.0, "y": 0, "z": 1}]})";
    char json[512];
    std::snprintf(json, sizeof json, hop, "false");
    assets.Write("t/Hop", json);
    std::snprintf(json, sizeof json, hop, "true");
    assets.Write("t/HopLoop", json);
    const std::string once = OneState("t/Hop"), loop = OneState("t/HopLoop");
    struct Case {
        const char* what;
        std::string controller;
        float yaw;
        // Lengths of the successive steps, in seconds.
        std::vector<float> frames;
        Vec3 expected;
    };
    // A full pass adds 1 to z and nothing to y, so two and a half loops end at z 2.5 with the
    // height of mid-hop, 0.5, however the time is cut into frames. With a yaw of 180 the same hop
    // goes toward -z, since the motion follows the model's heading.
    const Case cases[] = {
        {"halfway", once, 0.0f, {0.5f}, {0, 0.5f, 0.5f}},
        {"facing -z", once, 180.0f, {0.5f}, {0, 0.5f, -0.5f}},
        {"past the end of a one-pass clip", once, 0.0f, {3.0f}, {0, 0, 1}},
        {"two and a half loops in one frame", loop, 0.0f, {2.5f}, {0, 0.5f, 2.5f}},
        {"two and a half loops in ten frames", loop, 0.0f, std::vector<float>(10, 0.25f), {0, 0.5f, 2.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.NewScene("case");
        Animator* a = MakeFigure(c.controller);
        // Set before the first step, because the displacement is turned by the heading the model
        // has while it moves.
        a->object().SetLocalEulerAngles(Vec3(0, c.yaw, 0));
        for (float dt : c.frames) Step(dt);
        const Vec3 p = a->object().localPosition();
        EXPECT_NEAR(glm::distance(p, c.expected), 0.0f, 1e-4f) << p.x << "," << p.y << "," << p.z;
    }

    // The fighter takes the displacement each frame and zeroes it: only what
    // the next frame adds shows up.
    engine.NewScene("zeroed");
    Animator* a = MakeFigure(once);
    Step(0.5f);
    a->object().SetLocalPosition(Vec3(0.0f));
    Step(0.25f);
    // From 0.5 s to 0.75 s the hop falls from 0.5 to 0.25 and advances from 0.5 to 0.75, so the
    // step adds -0.25 and 0.25. Writing the clip's position outright would give 0.25 and 0.75
    // here.
    EXPECT_NEAR(glm::distance(a->object().localPosition(), Vec3(0, -0.25f, 0.25f)), 0.0f, 1e-4f);

    a->applyRootMotion = false;
    a->object().SetLocalPosition(Vec3(0.0f));
    // The clip is still short of its end, at 0.75 s, so this step has motion to give and the
    // unmoved position comes from the switch alone.
    Step(0.1f);
    EXPECT_EQ(a->object().localPosition(), Vec3(0.0f));
}

TEST_F(AnimationClipTest, APunchCarriesTheHandHolderForwardAndBack) {
    Animator* a = MakeFigure();
    Object& model = a->object();
    Object& holder = Bone(a, "RightHandWeaponHolder");
    // The holder has to hang from the hand, or the arm's pose would not carry it and the positions
    // below would mean nothing.
    ASSERT_EQ(holder.parent()->name(), "HandR");
    Step(kFrame);
    // Measured in the model's own space, so the step forward that the punch gives the whole model
    // does not count as reach of the arm.
    const Vec3 idle = model.InverseTransformPoint(holder.position());

    a->SetTrigger("Attack");
    Step(0.15f);  // the punch's impact pose: upper arm -90 about x, chest turned -20 about y
    const Vec3 impact = model.InverseTransformPoint(holder.position());
    // Shoulder (0.2, 0.15, 0) above the chest at 1.3, arm 0.61 long straight ahead, all turned by the chest.
    const float c = std::cos(glm::radians(20.0f)), s = std::sin(glm::radians(20.0f));
    // Turning the fist's point (0.2, 0.15, 0.61) by -20 degrees about y gives x = 0.2c - 0.61s,
    // about -0.02, and z = 0.2s + 0.61c, about 0.64. The height is untouched by that turn: 1.3 +
    // 0.15 = 1.45.
    const Vec3 expected(0.2f * c - 0.61f * s, 1.45f, 0.2f * s + 0.61f * c);
    EXPECT_NEAR(glm::distance(impact, expected), 0.0f, 2e-3f) << impact.x << "," << impact.y << "," << impact.z;
    EXPECT_GT(impact.z - idle.z, 0.15f) << "the fist is further out than in the guard";

    Steps(40, kFrame);
    EXPECT_EQ(StateOf(a), "Locomotion");
    EXPECT_LT(glm::distance(model.InverseTransformPoint(holder.position()), idle), 0.05f);
    EXPECT_NEAR(model.localPosition().z, 0.1f, 1e-4f) << "the punch's step forward";
    // The whole list is compared, so an event fired a second time on the way back to Locomotion
    // would fail too.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"PlaySFX(Whoosh)", "Check4Hit", "AttackLock"}));
}

TEST_F(AnimationClipTest, TheCarryingLayerTakesTheArmsOnlyByItsWeight) {
    // A carrying clip that also moves a leg, which the arms-only mask must keep out.
    assets.Write("t/CarryAll", R"({"length": 1.0, "loop": true, "keys": [
        {"time": 0, "rotations": {"UpperArmR": [-170, 0, 0], "UpperLegL": [0, 0, 60]}}]})");
    const auto carry = engine.resources().Load<AnimationClip>("t/CarryAll");
    Animator* figures[3];
    const float weights[3] = {0.0f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        figures[i] = MakeFigure();
        // Each figure gets its own table, in which the slot "LiftLayer" plays the clip written
        // above in place of the controller's.
        auto table = AnimatorOverrideController::For(*figures[i]);
        (*table)["LiftLayer"] = carry;
        figures[i]->SetOverrideController(table);
        figures[i]->SetFloat("Speed", 1.0f);
        figures[i]->SetLayerWeight(1, weights[i]);
    }
    // The three figures step together and so stay at the same point of the walk, which is what
    // makes comparing their bones with each other meaningful.
    Steps(20, kFrame);
    const Quat up = QuatFromEuler(Vec3(-170, 0, 0));
    const Quat walkingArm = Bone(figures[0], "UpperArmR").localRotation();
    // The walking arm must be far from the raised one, or the halfway check below would pass with
    // hardly any blending to measure.
    EXPECT_GT(DegreesBetween(walkingArm, up), 90.0f);
    EXPECT_LT(DegreesBetween(Bone(figures[2], "UpperArmR").localRotation(), up), 0.01f);
    const float half = DegreesBetween(Bone(figures[1], "UpperArmR").localRotation(), up);
    EXPECT_NEAR(half, DegreesBetween(walkingArm, up) / 2.0f, 0.5f) << "half weight, halfway";
    for (int i = 1; i < 3; ++i) {
        EXPECT_LT(DegreesBetween(Bone(figures[i], "UpperLegL").localRotation(), Bone(figures[0], "UpperLegL").localRotation()),
                  0.01f)
            << "the legs keep walking at weight " << weights[i];
    }
    // The reference leg must really be swinging; otherwise the comparison above could pass on legs
    // that stand still.
    EXPECT_GT(DegreesBetween(Bone(figures[0], "UpperLegL").localRotation(), kIdentityRotation), 5.0f);
}

TEST_F(AnimationClipTest, TheLocomotionBlendFollowsSpeedAndItsSlotsSpeedParameters) {
    Animator* a = MakeFigure();
    Step(kFrame);
    EXPECT_LT(DegreesBetween(Bone(a, "UpperLegL").localRotation(), kIdentityRotation), 0.01f) << "idle leaves the legs";
    a->SetFloat("Speed", 1.0f);
    a->SetFloat("WalkSpeed", 2.0f);
    const double before = a->GetCurrentStateInfo(0).normalizedTime;
    Step(0.1f);
    // 0.1 s at double speed is 0.2 s of a 1 s clip, so 0.2 of a pass.
    EXPECT_NEAR(a->GetCurrentStateInfo(0).normalizedTime - before, 0.2, 1e-4) << "a 1 s walk at double speed";
    // The walk's left leg swings from -25 to 25 degrees over its first half second.
    const double walked = a->GetCurrentStateInfo(0).normalizedTime;
    // 50 degrees over half a pass is 100 degrees per pass, starting from -25. The formula holds
    // only up to 0.5, and `walked` is read from the state because the idle frame at the start had
    // already moved it a little.
    const Quat leg = QuatFromEuler(Vec3(static_cast<float>(-25.0 + 100.0 * walked), 0, 0));
    EXPECT_LT(DegreesBetween(Bone(a, "UpperLegL").localRotation(), leg), 0.05f);
    a->SetFloat("Speed", 0.5f);
    Step(0.1f);
    // Halfway: the 2 s idle at speed 1 and the 1 s walk at speed 2 share the pace.
    EXPECT_NEAR(a->GetCurrentStateInfo(0).normalizedTime - before, 0.2 + 0.1 * (0.5 / 2.0 + 0.5 * 2.0), 1e-4);
}

TEST_F(AnimationClipTest, ClipContentErrorsNameTheFileAndPath) {
    struct Case {
        const char* json;
        // Where in the JSON the fault lies, as a slash-separated path; empty stands for the
        // document as a whole.
        const char* path;
        const char* says;
    };
    const Case cases[] = {
        {R"({"loop": true})", "", "needs a \"length\""},
        {R"({"length": 0})", "/length", "above 0"},
        {R"({"length": 1, "keys": [{"time": 0.5}, {"time": 0.2}]})", "/keys/1/time", "time order"},
        {R"({"length": 1, "keys": [{"time": 0, "rotations": {"HandL": [1, 2]}}]})", "/keys/0/rotations/HandL", "3 numbers"},
        {R"({"length": 1, "events": [{"time": 2, "function": "Late"}]})", "/events/0/time", "outside the clip"},
        {R"({"length": 1, "events": [{"time": 0.5}]})", "/events/0", "\"function\""},
        {R"({"length": 1, "interpolation": "cubic"})", "/interpolation", "unknown value"},
        {R"({"length": 1, "rootMotion": [{"time": 0, "x": 1}]})", "/rootMotion/0/x", "unknown key"},
        {R"([{"length": 1}])", "", "expected an object, got an array"},
        {R"({"length": 1, "loop": 1})", "/loop", "expected true or false, got an integer"},
        {R"({"length": 1, "keys": [{"time": 0, "rotations": {"HandL": [1, "x", 3]}}]})", "/keys/0/rotations/HandL",
         "got a string"},
        {R"({"length": 1, "keys": [{"time": 0, "positions": {"Hips": [0, 1e39, 0]}}]})", "/keys/0/positions/Hips",
         "out of range for a float"},
        {R"({"length": 1, "events": [{"time": 0, "function": "F", "int": 1.5}]})", "/events/0/int", "expected an integer"},
        // Members may come in any order: the times wait for the length.
        {R"({"keys": [{"rotations": {"HandL": [1, 2, 3]}, "time": 2}], "length": 1})", "/keys/0/time", "outside the clip"},
        // A second one would quietly replace the first, or add to it.
        {R"({"length": 1, "length": 2})", "/length", "given twice"},
        {R"({"length": 1, "keys": [{"time": 0, "rotations": {"HandL": [1, 2, 3], "HandL": [4, 5, 6]}}]})",
         "/keys/0/rotations/HandL", "given twice"},
        // A file that is not JSON says so, whatever else is wrong before the fault.
        {R"({"length": 0, "keys": [})", "", "malformed JSON"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A separate name per case, so no load can be answered with what an earlier case left
        // under the same name.
        const std::string file = "t/BadClip" + std::to_string(n++);
        SCOPED_TRACE(file);
        assets.Write(file, c.json);
        try {
            engine.resources().Load<AnimationClip>(file);
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            // File and path must match exactly, while the message need only contain the given
            // fragment, so its wording can change around it.
            EXPECT_EQ(e.file(), file);
            EXPECT_EQ(e.jsonPath(), c.path);
            EXPECT_NE(e.message().find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST_F(AnimationClipTest, AClipReadsTheSameInAnyMemberOrderAndInline) {
    const std::string usual = R"({"length": 1.0, "loop": true, "interpolation": "linear",
        "keys": [{"time": 0, "rotations": {"Chest": [5, -20, 10], "HandL": [0, 0.5, -0]}, "positions": {"Hips": [0, 0.1, 0]}},
                 {"time": 0.5, "rotations": {"Chest": [0, -10, 20], "HandL": [1e-3, 2.5e1, 3]}}],
        "rootMotion": [{"time": 0, "y": 0, "z": 0}, {"time": 1, "y": 0.25, "z": 1}],
        "events": [{"time": 0.9, "function": "Late", "string": "caf\u00e9"}, {"time": 0.1, "function": "Early", "float": 2}]})";
    // The same clip spelled differently: members reordered, 1e-3 as 0.001, 2.5e1 as 25, -0 as 0,
    // the escaped letter written out, and an extra "comment" member that must be ignored.
    const std::string shuffled = R"({"events": [{"function": "Late", "string": "café", "time": 0.9},
                                                {"float": 2.0, "time": 0.1, "function": "Early"}],
        "comment": {"any": ["value", 1]},
        "keys": [{"rotations": {"Chest": [5, -20, 10], "HandL": [0, 0.5, 0]}, "positions": {"Hips": [0, 0.1, 0]}, "time": 0},
                 {"time": 0.5, "rotations": {"Chest": [0, -10, 20], "HandL": [0.001, 25, 3]}}],
        "rootMotion": [{"z": 0, "y": 0, "time": 0}, {"y": 0.25, "z": 1, "time": 1}],
        "interpolation": "linear", "loop": true, "length": 1})";
    assets.Write("t/Usual", usual);
    assets.Write("t/Shuffled", shuffled);
    const AnimationClip& a = *engine.resources().Load<AnimationClip>("t/Usual");
    AnimationClip inline_;
    LoadContext ctx;
    // The third way in: already parsed JSON handed straight to the loader, with no file behind it.
    AnimationClip::LoadAsset(Json::parse(usual), inline_, ctx);
    for (const AnimationClip* b : {&*engine.resources().Load<AnimationClip>("t/Shuffled"), &inline_}) {
        SCOPED_TRACE(b == &inline_ ? "inline" : "shuffled");
        EXPECT_EQ(b->length, 1.0f);
        EXPECT_TRUE(b->loop);
        EXPECT_EQ(b->interpolation, RotationInterpolation::Linear);
        // The sizes are asserted, not just expected, because the loop indexes both lists together
        // and would run past the shorter one.
        ASSERT_EQ(b->tracks.size(), a.tracks.size());
        for (std::size_t t = 0; t < a.tracks.size(); ++t) {
            SCOPED_TRACE(a.tracks[t].bone);
            EXPECT_EQ(b->tracks[t].bone, a.tracks[t].bone);
            ASSERT_EQ(b->tracks[t].rotations.size(), a.tracks[t].rotations.size());
            for (std::size_t k = 0; k < a.tracks[t].rotations.size(); ++k) {
                EXPECT_EQ(b->tracks[t].rotations[k].time, a.tracks[t].rotations[k].time);
                EXPECT_EQ(b->tracks[t].rotations[k].euler, a.tracks[t].rotations[k].euler);
                EXPECT_EQ(b->tracks[t].rotations[k].arc, a.tracks[t].rotations[k].arc);
            }
            ASSERT_EQ(b->tracks[t].positions.size(), a.tracks[t].positions.size());
            for (std::size_t k = 0; k < a.tracks[t].positions.size(); ++k)
                EXPECT_EQ(b->tracks[t].positions[k].offset, a.tracks[t].positions[k].offset);
        }
        ASSERT_EQ(b->rootMotion.size(), 2u);
        EXPECT_EQ(b->SampleRootMotion(0.5f), a.SampleRootMotion(0.5f));
        ASSERT_EQ(b->events.size(), 2u);
        // Both texts list Late first, so finding Early at index 0 shows that loading sorts the
        // events by time.
        EXPECT_EQ(b->events[0].function, "Early");
        EXPECT_EQ(b->events[0].floatParameter, 2.0f);
        EXPECT_EQ(b->events[1].stringParameter, "café");
    }
    // The second key of HandL was read as 0.001, 25 and 3 degrees both times.
    EXPECT_EQ(a.FindTrack("HandL")->rotations[1].euler, Vec3(0.001f, 25.0f, 3.0f));
}

}  // namespace
}  // namespace pulp::test
