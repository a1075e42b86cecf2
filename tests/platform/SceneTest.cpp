/*
 * Runs small scenes through the engine and checks which component hooks fire and in what order,
 * when creation and destruction take effect, how lookups search the tree, and how transforms pass
 * from parent to child. Probe components append "object:hook" lines through a shared pointer to
 * the log of the running fixture, and the tests compare that log with exact sequences. Clearing
 * the log between steps limits a comparison to the hooks fired since. The transform and Euler
 * tests at the end use no fixture and compare numbers instead.
 */
#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "TestScene.h"

namespace pulp::test {
namespace {

// Points at the running fixture's log and is null otherwise. Probes built from a template have no
// other route to the log.
std::vector<std::string>* g_log = nullptr;

// Records every hook with its object's name.
class Probe : public Component {
    PULP_COMPONENT(Probe)
public:
    void VisitFields(FieldVisitor& v) override { v("label", label); }
    void OnCreate() override { Say("create"); }
    void OnFirstActive() override { Say("first"); }
    void OnActivate() override { Say("activate"); }
    void OnDeactivate() override { Say("deactivate"); }
    void OnFrame() override { Say("frame"); }
    void OnLateFrame() override { Say("late"); }
    void OnDestroy() override { Say("destroy"); }
    std::string label;

private:
    // Reads the name through object() at the moment of the hook, so the owner must still be valid
    // while OnDestroy runs.
    void Say(const char* hook) {
        if (g_log) g_log->push_back(object().name() + ":" + hook);
    }
};
PULP_REGISTER_COMPONENT(Probe);

// Has no frame hooks at all; the scene must never list it.
class Quiet : public Component {
    PULP_COMPONENT(Quiet)
};

class SceneTest : public EngineTest {
protected:
    SceneTest() { g_log = &log; }
    // This body runs before log and the base class are destroyed, so a hook fired during base
    // teardown finds null instead of a dead vector.
    ~SceneTest() override { g_log = nullptr; }
    std::vector<std::string> log;
};

TEST_F(SceneTest, HooksRunInPhaseOrderAcrossParentAndChild) {
    // Built from a template so that the whole tree exists before any hook.
    Object* root = scene().Instantiate("t/ParentChild", Vec3(0), kIdentityRotation);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"Parent:create", "Child:create", "Parent:activate", "Child:activate"}));
    log.clear();
    Frames(2);
    // First-active hooks run child before parent, unlike the others here, and only ahead of the
    // first frame. The second frame adds just frame and late.
    EXPECT_EQ(log, (std::vector<std::string>{"Child:first", "Parent:first", "Parent:frame", "Child:frame",
                                             "Parent:late", "Child:late", "Parent:frame", "Child:frame",
                                             "Parent:late", "Child:late"}));
}

TEST_F(SceneTest, DeactivatingAParentDeactivatesItsChildrenAndStopsTheirFrames) {
    Object* root = scene().Instantiate("t/ParentChild", Vec3(0), kIdentityRotation);
    Frames(1);
    log.clear();
    root->SetActive(false);
    // The deactivate hooks run inside SetActive itself, parent first, without waiting for a frame.
    EXPECT_EQ(log, (std::vector<std::string>{"Parent:deactivate", "Child:deactivate"}));
    Object* child = root->Find("Child");
    // A child keeps its own flag when its parent is switched off; only the hierarchy state
    // changes.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    log.clear();
    Frames(1);
    EXPECT_TRUE(log.empty());
    root->SetActive(true);
    Frames(1);
    // First-active hooks ran once already; they do not come back.
    EXPECT_EQ(log, (std::vector<std::string>{"Parent:activate", "Child:activate", "Parent:frame", "Child:frame",
                                             "Parent:late", "Child:late"}));
}

TEST_F(SceneTest, AnObjectCreatedHiddenGetsFirstActiveOnlyWhenShown) {
    Object* o = scene().CreateObject("Hidden");
    // Must come before AddComponent: on an active object the probe would log activate straight
    // after create.
    o->SetActive(false);
    o->AddComponent<Probe>();
    EXPECT_EQ(log, (std::vector<std::string>{"Hidden:create"}));
    Frames(3);
    EXPECT_EQ(log.size(), 1u);
    o->SetActive(true);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Hidden:create", "Hidden:activate", "Hidden:first", "Hidden:frame",
                                             "Hidden:late"}));
}

class Spawner : public Component {
    PULP_COMPONENT(Spawner)
public:
    void OnFrame() override {
        if (!armed) return;
        // Disarming makes this a one-shot. Otherwise the next frame would spawn again and pass on
        // a victim that is already gone.
        armed = false;
        scene().CreateObject("Spawned")->AddComponent<Probe>();
        scene().Destroy(victim);
    }
    Object* victim = nullptr;
    bool armed = false;
};

TEST_F(SceneTest, ObjectsMadeOrDestroyedDuringAFrameChangeTheListsAtTheNextBoundary) {
    Object* victim = scene().CreateObject("Victim");
    victim->AddComponent<Probe>();
    auto* spawner = scene().CreateObject("Spawner")->AddComponent<Spawner>();
    spawner->victim = victim;
    // Uses up the victim's first-active hook while the spawner is unarmed, so the log below holds
    // one ordinary frame.
    Frames(1);
    log.clear();
    spawner->armed = true;
    Frames(1);
    // The victim was flagged during the spawner's frame: it gets no late frame and is
    // gone after the frame; the new object starts the frame after.
    EXPECT_EQ(log, (std::vector<std::string>{"Victim:frame", "Spawned:create", "Spawned:activate",
                                             "Victim:deactivate", "Victim:destroy"}));
    EXPECT_EQ(scene().Find("Victim"), nullptr);
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Spawned:first", "Spawned:frame", "Spawned:late"}));
}

TEST_F(SceneTest, FindsByNamePathAndComponentTypeInCreationOrder) {
    Object* a = scene().CreateObject("A");
    Object* b = scene().CreateObject("B", a);
    scene().CreateObject("C", b)->AddComponent<Probe>()->label = "first";
    Object* d = scene().CreateObject("D");
    d->AddComponent<Probe>()->label = "second";
    d->AddComponent<Quiet>();
    EXPECT_EQ(scene().Find("A/B/C"), b->Find("C"));
    // A bare name is found at any depth: C sits two levels below the root A.
    EXPECT_EQ(scene().Find("C"), b->Find("C"));
    EXPECT_EQ(scene().Find("A/X"), nullptr);
    const auto probes = scene().FindComponents<Probe>();
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0]->label, "first");
    EXPECT_EQ(probes[1]->label, "second");
    // Switching off A also hides C, two levels down, so the default search skips its probe and
    // passing true brings it back.
    a->SetActive(false);
    EXPECT_EQ(scene().FindComponent<Probe>()->label, "second");
    EXPECT_EQ(scene().FindComponent<Probe>(true)->label, "first");
}

TEST(TransformTest, ParentsCarryChildrenAndKeepWorldOnReparent) {
    Engine engine(PULP_TEST_DATA "/assets");
    Scene& scene = engine.NewScene("t");
    Object* parent = scene.CreateObject("P");
    Object* child = scene.CreateObject("C", parent);
    parent->SetPosition({0, 0, 5});
    parent->SetEulerAngles({0, 180, 0});
    child->SetLocalPosition({0, 1, 1});
    // World position is (0, 0, 5) plus the turned offset (0, 1, -1), giving (0, 1, 4).
    EXPECT_NEAR(child->position().z, 4.0f, 1e-5f);  // yaw 180 turns +z to -z
    EXPECT_NEAR(child->position().y, 1.0f, 1e-5f);
    EXPECT_NEAR(child->eulerAngles().y, 180.0f, 1e-3f);
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->position().z, 4.0f, 1e-5f);
    EXPECT_NEAR(child->localEulerAngles().y, 180.0f, 1e-3f);
    // Set while the child is detached, so it has no effect on it until the reparent below, where
    // local y 1 becomes world y 2.
    parent->SetLocalScale({2, 2, 2});
    child->SetParent(parent, false);
    EXPECT_NEAR(child->position().y, 2.0f, 1e-5f);  // local kept, so the parent's scale applies

    Object* looker = scene.CreateObject("L");
    looker->LookAt({3, 0, 0});
    EXPECT_NEAR(looker->forward().x, 1.0f, 1e-5f);
    EXPECT_NEAR(looker->eulerAngles().y, 90.0f, 1e-3f);
}

TEST(EulerTest, RoundTripsTheAnglesTheGameUses) {
    for (const Vec3 e : {Vec3(0, 0, 0), Vec3(0, 180, 0), Vec3(30, 90, 0), Vec3(10, 250, 45), Vec3(0, 0, 270)}) {
        const Quat q = QuatFromEuler(e);
        const Quat back = QuatFromEuler(EulerFromQuat(q));
        // Compares rotations, not angles, since different Euler triples can mean the same turn.
        // The absolute value is needed because q and -q are also the same rotation.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
}

}  // namespace
}  // namespace pulp::test
