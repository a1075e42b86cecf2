// World transforms are kept between reads: every read must still give exactly
// what walking the parent chain gives, and transformVersion must move whenever
// the world pose may have moved, however the change reached the object.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/core/Object.h"
#include "TestScene.h"

namespace pulp::test {
namespace {

// The chain walked afresh on every call, with the operations the game always used.
Mat4 ChainMatrix(const Object& o) {
    const Mat4 local = glm::translate(Mat4(1.0f), o.localPosition()) * glm::mat4_cast(o.localRotation()) *
                       glm::scale(Mat4(1.0f), o.localScale());
    return o.parent() ? ChainMatrix(*o.parent()) * local : local;
}
Vec3 ChainPosition(const Object& o) {
    return o.parent() ? Vec3(ChainMatrix(*o.parent()) * Vec4(o.localPosition(), 1.0f)) : o.localPosition();
}
Quat ChainRotation(const Object& o) {
    return o.parent() ? ChainRotation(*o.parent()) * o.localRotation() : o.localRotation();
}
Vec3 ChainScale(const Object& o) { return o.parent() ? ChainScale(*o.parent()) * o.localScale() : o.localScale(); }

// Bitwise equality: the headless summaries hash positions, so near is not enough.
void ExpectMatchesChain(const Object& o, const char* when) {
    SCOPED_TRACE(testing::Message() << o.name() << " " << when);
    const Vec3 p = ChainPosition(o);
    const Quat q = ChainRotation(o);
    const Vec3 s = ChainScale(o);
    const Mat4 m = ChainMatrix(o);
    EXPECT_EQ(o.position(), p);
    EXPECT_EQ(o.rotation(), q);
    EXPECT_EQ(o.lossyScale(), s);
    EXPECT_EQ(o.localToWorld(), m);
    EXPECT_EQ(o.worldToLocal(), glm::inverse(m));
    EXPECT_EQ(o.eulerAngles(), EulerFromQuat(q));
    EXPECT_EQ(o.forward(), q * Vec3(0, 0, 1));
    EXPECT_EQ(o.TransformPoint(Vec3(1, 2, 3)), Vec3(m * Vec4(1, 2, 3, 1)));
    EXPECT_EQ(o.InverseTransformPoint(Vec3(1, 2, 3)), Vec3(glm::inverse(m) * Vec4(1, 2, 3, 1)));
}

// Reads every world value so that a cache, if stale, would be served next.
void Warm(const Object& o) {
    (void)o.position();
    (void)o.rotation();
    (void)o.lossyScale();
    (void)o.localToWorld();
    (void)o.worldToLocal();
    (void)o.eulerAngles();
}

class TransformCacheTest : public EngineTest {
protected:
    // grand -> parent -> child, each off the origin, turned and scaled, so that
    // every step of the chain shows in the child's world values.
    void SetUp() override {
        grand = scene().CreateObject("Grand");
        parent = scene().CreateObject("Parent", grand);
        child = scene().CreateObject("Child", parent);
        other = scene().CreateObject("Other");
        grand->SetLocalPose(Vec3(1.5f, 0.25f, -3.0f), QuatFromEuler({10, 35, 0}));
        grand->SetLocalScale(Vec3(1.25f));
        parent->SetLocalPose(Vec3(0.3f, 1.1f, 0.7f), QuatFromEuler({0, -80, 15}));
        parent->SetLocalScale(Vec3(0.5f, 2.0f, 1.0f));
        child->SetLocalPose(Vec3(-0.2f, 0.4f, 0.9f), QuatFromEuler({45, 0, 5}));
        other->SetLocalPose(Vec3(-4.0f, 2.0f, 1.0f), QuatFromEuler({0, 120, 0}));
        other->SetLocalScale(Vec3(2.0f));
        for (Object* o : {grand, parent, child, other}) Warm(*o);
    }
    Object* grand = nullptr;
    Object* parent = nullptr;
    Object* child = nullptr;
    Object* other = nullptr;
};

TEST_F(TransformCacheTest, AGrandchildFollowsEveryKindOfWriteToAnAncestor) {
    const struct {
        const char* name;
        void (*write)(Object& grand, Object& parent);
    } cases[] = {
        {"grand local position", [](Object& g, Object&) { g.SetLocalPosition(Vec3(7, 0, 1)); }},
        {"grand world position", [](Object& g, Object&) { g.SetPosition(Vec3(-2, 3, 4)); }},
        {"grand translate", [](Object& g, Object&) { g.Translate(Vec3(0.125f, 0, 0)); }},
        {"grand rotation", [](Object& g, Object&) { g.SetLocalRotation(QuatFromEuler({0, 170, 0})); }},
        {"grand euler", [](Object& g, Object&) { g.SetEulerAngles(Vec3(5, 6, 7)); }},
        {"grand look at", [](Object& g, Object&) { g.LookAt(Vec3(10, 2, -5)); }},
        {"grand scale", [](Object& g, Object&) { g.SetLocalScale(Vec3(3.0f, 1.0f, 0.5f)); }},
        {"grand pose", [](Object& g, Object&) { g.SetLocalPose(Vec3(0, 9, 0), QuatFromEuler({30, 0, 0})); }},
        {"parent pose", [](Object&, Object& p) { p.SetLocalPose(Vec3(1, 1, 1), QuatFromEuler({0, 0, 90})); }},
        {"parent world rotation", [](Object&, Object& p) { p.SetRotation(QuatFromEuler({0, 45, 0})); }},
    };
    for (const auto& c : cases) {
        Warm(*child);
        const auto before = child->transformVersion();
        const Vec3 oldPosition = child->position();
        c.write(*grand, *parent);
        EXPECT_NE(child->transformVersion(), before) << c.name;
        EXPECT_NE(child->position(), oldPosition) << c.name;
        for (Object* o : {grand, parent, child}) ExpectMatchesChain(*o, c.name);
    }
}

TEST_F(TransformCacheTest, AReadBetweenTwoWritesDoesNotHoldTheFirst) {
    parent->SetLocalPosition(Vec3(2, 0, 0));
    Warm(*child);
    parent->SetLocalRotation(QuatFromEuler({0, 90, 0}));
    ExpectMatchesChain(*child, "after the rotation");
    grand->SetLocalScale(Vec3(0.75f));
    (void)child->lossyScale();
    grand->SetLocalPosition(Vec3(0, -1, 0));
    ExpectMatchesChain(*child, "after scale then position");
    // The pose setter writes both halves; neither may be served from before.
    Warm(*child);
    child->SetLocalPose(Vec3(3, 2, 1), Quat(0.0f, 2.0f, 0.0f, 0.0f));
    EXPECT_EQ(child->localRotation(), glm::normalize(Quat(0.0f, 2.0f, 0.0f, 0.0f)));
    ExpectMatchesChain(*child, "after a pose");
}

TEST_F(TransformCacheTest, ReparentingKeepsTheWorldPoseOrTheLocalOneAndMovesTheVersion) {
    Object* leaf = scene().CreateObject("Leaf", child);
    leaf->SetLocalPosition(Vec3(0, 0, 1));
    for (bool keepWorld : {true, false}) {
        SCOPED_TRACE(keepWorld ? "keep world" : "keep local");
        Object* from = child->parent();
        Object* to = from == parent ? other : parent;
        Warm(*child);
        Warm(*leaf);
        const Vec3 world = child->position();
        const Vec3 local = child->localPosition();
        const auto childVersion = child->transformVersion();
        const auto leafVersion = leaf->transformVersion();
        child->SetParent(to, keepWorld);
        EXPECT_NE(child->transformVersion(), childVersion);
        EXPECT_NE(leaf->transformVersion(), leafVersion);
        if (keepWorld)
            EXPECT_NEAR(glm::length(child->position() - world), 0.0f, 1e-4f);
        else
            EXPECT_EQ(child->localPosition(), local);
        ExpectMatchesChain(*child, "after re-parenting");
        ExpectMatchesChain(*leaf, "after re-parenting");

        // The new parent carries it; the old one no longer does.
        const auto v = leaf->transformVersion();
        to->Translate(Vec3(0, 1, 0));
        EXPECT_NE(leaf->transformVersion(), v);
        ExpectMatchesChain(*leaf, "after the new parent moved");
        const Vec3 settled = leaf->position();
        from->Translate(Vec3(0, 0, 5));
        EXPECT_EQ(leaf->position(), settled);
    }
    child->SetParent(nullptr, true);
    ExpectMatchesChain(*leaf, "under a root");
}

TEST_F(TransformCacheTest, ADestroyedObjectStillReadsThroughItsFormerParent) {
    // Until the end of the frame a destroyed object keeps its parent but has left
    // the parent's children, so no move of the parent reaches it.
    Object* leaf = scene().CreateObject("Leaf", child);
    Warm(*leaf);
    scene().Destroy(child);
    parent->SetLocalPosition(Vec3(0, 5, 0));
    ExpectMatchesChain(*child, "destroyed");
    ExpectMatchesChain(*leaf, "below a destroyed one");
}

// Random writes and re-parentings over a small tree: after each, every object
// reads what the chain gives, and any object whose world pose moved has a new version.
TEST_F(TransformCacheTest, RandomWritesNeverServeAStaleValue) {
    std::vector<Object*> all{grand, parent, child, other};
    all.push_back(scene().CreateObject("A", other));
    all.push_back(scene().CreateObject("B", all.back()));
    std::mt19937 rng(7);
    auto pick = [&] { return all[rng() % all.size()]; };
    auto number = [&] { return std::uniform_real_distribution<float>(-2.0f, 2.0f)(rng); };
    struct Seen {
        Mat4 world;
        std::uint64_t version;
    };
    for (int step = 0; step < 400; ++step) {
        std::vector<Seen> before;
        for (Object* o : all) before.push_back({ChainMatrix(*o), o->transformVersion()});
        // Only some objects are read, so caches of every age are about.
        for (Object* o : all)
            if (rng() % 2) Warm(*o);
        Object* o = pick();
        switch (rng() % 7) {
            case 0: o->SetLocalPosition(Vec3(number(), number(), number())); break;
            case 1: o->SetLocalRotation(QuatFromEuler({number() * 90, number() * 90, number() * 90})); break;
            case 2: o->SetLocalScale(Vec3(1.0f + 0.25f * number())); break;
            case 3: o->SetLocalPose(Vec3(number(), 0, number()), QuatFromEuler({0, number() * 90, 0})); break;
            case 4: o->SetPosition(Vec3(number(), number(), number())); break;
            case 5: {
                Object* to = rng() % 4 ? pick() : nullptr;
                o->SetParent(to, rng() % 2);  // refused when it would make a cycle
                break;
            }
            case 6: {  // posed together, as a figure's bones are: often one under another
                std::vector<Object::PoseWrite> writes;
                for (Object* posed : all)
                    if (rng() % 2) writes.push_back({posed, Vec3(number(), number(), 0), QuatFromEuler({number() * 90, 0, 0})});
                Object::SetLocalPoses(writes);
                break;
            }
        }
        for (std::size_t i = 0; i < all.size(); ++i) {
            ExpectMatchesChain(*all[i], "random step");
            if (ChainMatrix(*all[i]) != before[i].world)
                EXPECT_NE(all[i]->transformVersion(), before[i].version) << all[i]->name() << " step " << step;
        }
        if (HasFailure()) break;
    }
}

}  // namespace
}  // namespace pulp::test
