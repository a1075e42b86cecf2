// Lifetimes: objects destroyed from other objects' OnDestroy, scenes replaced
// from inside a tick, handles that outlive their objects, and references that
// a "fields" override reads again. Under the sanitizer build each of these
// was a read or write of freed memory before the engine handled it.
#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UI.h"
#include "platform/ui/UILayout.h"
#include "TestScene.h"

namespace pulp::test {
namespace {

// Destroys another object when it is destroyed itself, and counts its own end.
class Chain : public Component {
    PULP_COMPONENT(Chain)
public:
    void OnDestroy() override {
        ++*ended;
        if (next) scene().Destroy(next);
    }
    Object* next = nullptr;
    int* ended = nullptr;
};
PULP_REGISTER_COMPONENT(Chain);

// Replaces the whole scene from its frame hook, then goes on using itself.
class Switcher : public Component {
    PULP_COMPONENT(Switcher)
public:
    void OnFrame() override {
        Scene& next = engine().NewScene("next");
        next.CreateObject("Newcomer");
        object().SetPosition(Vec3(1, 2, 3));  // this object must still exist
        ++*frames;
    }
    int* frames = nullptr;
};
PULP_REGISTER_COMPONENT(Switcher);

// Asks for another scene while its own is being torn down.
class LastWish : public Component {
    PULP_COMPONENT(LastWish)
public:
    void OnDestroy() override { engine().NewScene("wish").CreateObject("Granted"); }
};
PULP_REGISTER_COMPONENT(LastWish);

struct Squad {
    std::vector<Object*> people;
    void VisitFields(FieldVisitor& v) { v("people", people); }
};

class Roster : public Component {
    PULP_COMPONENT(Roster)
public:
    void VisitFields(FieldVisitor& v) override {
        v("_members", members);
        v("_leader", leader);
        v("_squads", squads);
    }
    std::vector<Object*> members;
    Object* leader = nullptr;
    std::vector<Squad> squads;
};
PULP_REGISTER_COMPONENT(Roster);

class LifetimesTest : public EngineTest {
protected:
    // A body with a box collider that the physics world knows about.
    Object* Crate(const std::string& name, const Vec3& at) {
        Object* o = scene().CreateObject(name);
        o->SetPosition(at);
        o->AddComponent<Rigidbody>()->useGravity = false;
        o->AddComponent<BoxCollider>();
        return o;
    }
};

TEST_F(LifetimesTest, AnObjectDestroyedFromAnotherOnDestroyGetsItsOwnAndLeavesPhysics) {
    int ended = 0;
    // The second victim is older than the first, so a single pass over the
    // objects has already gone past it when it is destroyed.
    Object* last = Crate("Last", Vec3(0, 0, 0));
    last->AddComponent<Chain>()->ended = &ended;
    Object* middle = Crate("Middle", Vec3(0, 0, 0.5f));
    Object* first = Crate("First", Vec3(0, 0, 1));
    auto* a = first->AddComponent<Chain>();
    a->ended = &ended;
    a->next = middle;
    auto* b = middle->AddComponent<Chain>();
    b->ended = &ended;
    b->next = last;
    Frames(2);
    scene().Destroy(first);
    Frames(1);
    EXPECT_EQ(ended, 3);
    EXPECT_EQ(scene().Find("Last"), nullptr);
    EXPECT_EQ(scene().AllObjects().size(), 0u);
    // The world no longer holds any of their colliders.
    Object* probe = Crate("Probe", Vec3(0, 0, 0.5f));
    Frames(3);
    const std::vector<Collider*> hits = scene().System<PhysicsWorld>().OverlapBox(Vec3(0, 0, 0.5f), Vec3(2.0f));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(&hits[0]->object(), probe);
}

TEST_F(LifetimesTest, ASceneReplacedFromAFrameHookTakesOverWhenTheTickEnds) {
    int frames = 0;
    scene().CreateObject("Switcher")->AddComponent<Switcher>()->frames = &frames;
    const std::uint64_t before = scene().serial();
    Frames(1);
    EXPECT_EQ(frames, 1);
    ASSERT_NE(engine.scene(), nullptr);
    EXPECT_EQ(engine.scene()->name(), "next");
    EXPECT_NE(engine.scene()->serial(), before);
    EXPECT_NE(engine.scene()->Find("Newcomer"), nullptr);
    Frames(2);  // the new scene runs on its own
    EXPECT_EQ(engine.scene()->name(), "next");
    EXPECT_EQ(frames, 1);
}

TEST_F(LifetimesTest, ASceneAskedForWhileTheOldOneIsTornDownWaitsForTheSwap) {
    scene().CreateObject("Dying")->AddComponent<LastWish>();
    engine.NewScene("replacement");
    ASSERT_NE(engine.scene(), nullptr);
    EXPECT_EQ(engine.scene()->name(), "replacement");
    Frames(1);
    EXPECT_EQ(engine.scene()->name(), "wish");
    EXPECT_NE(engine.scene()->Find("Granted"), nullptr);
}

TEST_F(LifetimesTest, ADestroyedComponentSchedulesNothing) {
    int calls = 0;
    Object* o = scene().CreateObject("Doomed");
    auto* roster = o->AddComponent<Roster>();
    scene().Destroy(o);
    roster->Invoke("Later", 0.1f, [&calls] { ++calls; });
    roster->InvokeRepeating("Often", 0.0f, 0.1f, [&calls] { ++calls; });
    Frames(30);
    EXPECT_EQ(calls, 0);
}

TEST_F(LifetimesTest, AButtonThatLeavesTheSceneLeavesItAfterTheClick) {
    // Clicked between ticks, as a tap or a test would; its action replaces the scene.
    auto* leave = scene().CreateObject("Leave")->AddComponent<UIButton>();
    leave->action = "Leave";
    UIActions::Of(scene()).Bind(leave, "Leave", [this] { engine.NewScene("after"); });
    leave->Click();
    EXPECT_EQ(engine.scene()->name(), "test") << "the button's scene lives through its click";
    EXPECT_EQ(leave->clickCount, 1);
    Frames(1);
    EXPECT_EQ(engine.scene()->name(), "after");
}

TEST_F(LifetimesTest, HandlesReadAsGoneOnceTheObjectOrItsSceneIs) {
    Object* o = scene().CreateObject("Once");
    auto* roster = o->AddComponent<Roster>();
    const ObjectHandle handle = scene().HandleOf(o);
    const ComponentHandle<Roster> ref(roster);
    EXPECT_EQ(scene().Resolve(handle), o);
    EXPECT_EQ(ref.Get(scene()), roster);
    scene().Destroy(o);
    EXPECT_EQ(scene().Resolve(handle), nullptr) << "gone as soon as it is destroyed";
    Frames(1);
    // New objects, possibly at the freed address, are never the old one.
    for (int i = 0; i < 8; ++i) scene().CreateObject("Later")->AddComponent<Roster>();
    EXPECT_EQ(scene().Resolve(handle), nullptr);
    EXPECT_EQ(ref.Get(scene()), nullptr);
    // An object of another scene with the same id is not it either.
    Object* kept = scene().CreateObject("Kept");
    const ObjectHandle keptHandle = scene().HandleOf(kept);
    engine.NewScene("other");
    for (int i = 0; i < 16; ++i) scene().CreateObject("Fresh");
    EXPECT_EQ(scene().Resolve(keptHandle), nullptr);
}

TEST_F(LifetimesTest, AnOverrideReplacesTheReferencesItsTemplateRead) {
    Object* outer = scene().Instantiate("t/RosterOverride", Vec3(0), kIdentityRotation);
    Object* r = outer->Find("R");
    ASSERT_NE(r, nullptr);
    auto* roster = r->GetComponent<Roster>();
    Object* a = r->Find("A");
    Object* b = r->Find("B");
    Object* c = r->Find("C");
    EXPECT_EQ(roster->members, (std::vector<Object*>{b, c, a, b, c, a, b, c, a}));
    EXPECT_EQ(roster->leader, nullptr) << "the template's reference must not come back after the override";
    ASSERT_EQ(roster->squads.size(), 3u);
    EXPECT_EQ(roster->squads[0].people, (std::vector<Object*>{b, c, a, b, c}));
    EXPECT_EQ(roster->squads[1].people, (std::vector<Object*>{c}));
    EXPECT_TRUE(roster->squads[2].people.empty());
    // The template alone keeps its own values.
    auto* plain = scene().Instantiate("t/Roster", Vec3(0), kIdentityRotation);
    auto* own = plain->GetComponent<Roster>();
    EXPECT_EQ(own->members, (std::vector<Object*>{plain->Find("A")}));
    EXPECT_EQ(own->leader, plain->Find("A"));
}

}  // namespace
}  // namespace pulp::test
