// Physics through the engine's own types: bodies, colliders, layers, queries
// and contacts, driven by the real engine one fixed step per frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <random>

#include <unistd.h>

#include <btBulletCollisionCommon.h>

#include "platform/physics/Collider.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/io/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace pulp::test {
namespace {

constexpr float kForceMultiplier = 13000.0f;
// A magnitude; the expectations put the minus sign on y themselves. It has to equal the pull the
// physics world applies, or the predicted heights and speeds miss.
constexpr float kGravity = 9.81f;

// Keeps every contact hook it gets.
class ContactLog : public Component {
    PULP_COMPONENT(ContactLog)
public:
    struct Entry {
        bool begin;
        Contact contact;
    };
    // In the order the hooks were called, so entry 0 is the first contact. A reference to an entry
    // is good only until the next contact is added, since the vector may then move.
    std::vector<Entry> entries;

    void OnContactBegin(const Contact& c) override { entries.push_back({true, c}); }
    void OnContactEnd(const Contact& c) override { entries.push_back({false, c}); }
    // Adds one for each entry of the wanted sort. A null other means a contact with any collider.
    int Count(bool begin, const Collider* other = nullptr) const {
        int n = 0;
        for (const auto& e : entries) n += e.begin == begin && (!other || e.contact.other == other);
        return n;
    }
    int begins(const Collider* other = nullptr) const { return Count(true, other); }
    int ends(const Collider* other = nullptr) const { return Count(false, other); }
};

// Breaks like scenery does: on a contact faster than its threshold.
class BreaksAbove : public Component {
    PULP_COMPONENT(BreaksAbove)
public:
    float threshold = 0.0f;
    bool broken = false;
    // Negative until a contact comes, which no real speed is, so a test can tell "never touched"
    // from "touched slowly". A later contact overwrites it, while broken stays set once it is
    // true.
    float speed = -1.0f;
    void OnContactBegin(const Contact& c) override {
        speed = c.relativeSpeed;
        // Strictly greater: a contact at exactly the threshold breaks nothing.
        if (c.relativeSpeed > threshold) broken = true;
    }
};

// Plain pointers into the current scene. They are of no use once NewScene has replaced that scene,
// so tests that loop over cases make their balls anew in each.
struct Ball {
    Object* object;
    Rigidbody* body;
    SphereCollider* collider;
    ContactLog* log;
};

class PhysicsTest : public ::testing::Test {
protected:
    // Runs on the shipped assets, so the layers collide here as they do in the game's own matrix.
    PhysicsTest() : engine(PULP_ASSETS_DIR) { engine.NewScene("physics"); }

    // Asks the engine each time rather than keeping a reference, because many tests replace the
    // scene inside a loop.
    Scene& scene() { return *engine.scene(); }
    PhysicsWorld& physics() { return scene().System<PhysicsWorld>(); }
    float step() const { return engine.time().fixedDeltaTime; }
    // A frame of exactly one fixed step.
    void Steps(int n) {
        // Frame takes real time. With the time scale at 1 each call advances the simulation one
        // fixed step; at 0.5 it takes two calls.
        for (int i = 0; i < n; ++i) engine.Frame(step());
    }

    Object* MakeObject(const char* name, const char* layer, const Vec3& position, Object* parent = nullptr) {
        Object* o = scene().CreateObject(name, parent);
        // The layer comes from its name, so a test reads like the content's layer file.
        o->SetLayer(NameToLayer(layer));
        // With a parent the position is an offset from it, without one it is a place in the world.
        if (parent)
            o->SetLocalPosition(position);
        else
            o->SetPosition(position);
        return o;
    }

    // A 20 x 20 slab whose top is y = 0.
    BoxCollider* MakeGround(const char* layer = "Environment") {
        // The slab is 1 thick and centred half a metre down, which puts its upper face at -0.5 +
        // 0.5 = 0.
        Object* o = MakeObject("Ground", layer, Vec3(0, -0.5f, 0));
        auto* box = o->AddComponent<BoxCollider>();
        box->size = Vec3(20, 1, 20);
        // Holds the log of the latest ground only. After NewScene the old log is gone, so
        // MakeGround has to run again before groundLog is read.
        groundLog = o->AddComponent<ContactLog>();
        return box;
    }

    Ball MakeBall(const Vec3& position, const char* layer = "Default", float radius = 0.5f) {
        Object* o = MakeObject("Ball", layer, position);
        // Braced initialisers run from left to right, so the body is there before its collider,
        // and the log comes last.
        Ball b{o, o->AddComponent<Rigidbody>(), o->AddComponent<SphereCollider>(), o->AddComponent<ContactLog>()};
        // With the default radius a ball whose centre is at y = 0.5 just touches the ground, which
        // is where the resting checks below expect it.
        b.collider->radius = radius;
        return b;
    }

    Engine engine;
    ContactLog* groundLog = nullptr;
};

// ---- bodies ----

TEST_F(PhysicsTest, AForceForOneStepRaisesABodyAsSemiImplicitEulerPredicts) {
    // The same force on three masses: the speed gained in the first step is force / mass * dt, so
    // the heavier ball climbs less.
    for (float mass : {1.0f, 5.0f, 20.0f}) {
        SCOPED_TRACE("mass " + std::to_string(mass));
        engine.NewScene("physics");
        Ball ball = MakeBall(Vec3(0));
        ball.body->mass = mass;
        const float dt = step();
        const float force = 4.0f * dt * kForceMultiplier;
        ball.body->AddForce(Vec3(0, force, 0));

        // The prediction: v += a dt, then y += v dt, the force in the first step only.
        float v = 0.0f, y = 0.0f, predicted = 0.0f;
        // The i == 0 lets the loop start although v is still 0. After that it runs until the speed
        // is no longer upward, which is the top of the climb.
        for (int i = 0; i < 1000 && (i == 0 || v > 0.0f); ++i) {
            // Gravity already counts in the step that has the force. The speed is updated before
            // the height, so the body rises in the first step too; with the old speed it would
            // stay at 0 for that step.
            v += ((i == 0 ? force / mass : 0.0f) - kGravity) * dt;
            y += v * dt;
            predicted = std::max(predicted, y);
        }
        float highest = 0.0f;
        // Looks at the height after each step, as the prediction does. The steps must outlast the
        // climb of the lightest ball, or the highest point seen is too low.
        for (int i = 0; i < 200; ++i) {
            Steps(1);
            highest = std::max(highest, ball.object->position().y);
        }
        // The allowance is two percent of the prediction, so that the small climb of the heavy
        // ball is held as tightly as the tall one of the light ball.
        EXPECT_NEAR(highest, predicted, 0.02f * predicted);
    }
}

TEST_F(PhysicsTest, RelativeTorqueTurnsAboutTheBodysOwnAxisUnlessRotationIsFrozen) {
    struct Case {
        const char* name;
        bool freeze;
        Vec3 expected;  // rad/s after one step
    };
    // Sphere of radius 0.5 and mass 1: inertia 0.1, so a torque of 1 for one
    // step turns it at step / 0.1. The body is yawed 90 degrees, so its own +x
    // is the world's -z.
    const float spin = engine.time().fixedDeltaTime / 0.1f;
    // The inertia is that of a solid sphere, 0.4 * 1 * 0.5 * 0.5 = 0.1. The frozen row expects no
    // turn at all from the same torque.
    const Case cases[] = {{"free", false, Vec3(0, 0, -spin)}, {"frozen", true, Vec3(0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.NewScene("physics");
        Ball ball = MakeBall(Vec3(0));
        ball.object->SetEulerAngles(Vec3(0, 90, 0));
        ball.body->useGravity = false;
        // Without drag the spin keeps its speed, which the second check three steps later relies
        // on.
        ball.body->angularDrag = 0.0f;
        ball.body->freezeRotation = c.freeze;
        ball.body->AddRelativeTorque(Vec3(1, 0, 0));
        Steps(1);
        const Vec3 w = ball.body->angularVelocity();
        EXPECT_NEAR(w.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(w.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(w.z, c.expected.z, 1e-4f);
        // The torque was for that step only.
        Steps(3);
        // Had the torque stayed on, the spin would be four times as large by now.
        EXPECT_NEAR(glm::length(ball.body->angularVelocity()), glm::length(c.expected), 1e-4f);
    }
}

TEST_F(PhysicsTest, KinematicBodiesIgnoreForcesAndFollowTheirObject) {
    Ball ball = MakeBall(Vec3(0, 1, 0));
    ball.body->isKinematic = true;
    // The force must be dropped, not saved up: the body is made dynamic further down and must not
    // shoot upward then.
    ball.body->AddForce(Vec3(0, 5000, 0));
    Steps(5);
    // Compared exactly, since a kinematic body's place comes from its object and the simulation
    // has no business changing it.
    EXPECT_EQ(ball.object->position(), Vec3(0, 1, 0));
    EXPECT_EQ(ball.body->velocity(), Vec3(0));

    // Moved by code each step: the simulation sees it there, moving at that speed.
    for (int i = 0; i < 3; ++i) {
        ball.object->Translate(Vec3(0, 0, 1));
        Steps(1);
    }
    EXPECT_EQ(ball.object->position(), Vec3(0, 1, 3));
    // One metre in one step is a speed of 1 / step. The engine has to work it out from the two
    // places, since the code only moved the object.
    EXPECT_NEAR(ball.body->velocity().z, 1.0f / step(), 1e-2f);
    EXPECT_EQ(physics().OverlapBox(Vec3(0, 1, 3), Vec3(0.1f)), std::vector<Collider*>{ball.collider});
    // The old place has to be empty: the ball at z = 3 reaches back only to 2.5, far from this box
    // around z = 0.
    EXPECT_TRUE(physics().OverlapBox(Vec3(0, 1, 0), Vec3(0.1f)).empty());

    // Goes through the body instead of the object, and is expected to give the same place and
    // speed after the next step.
    ball.body->MovePosition(Vec3(0, 1, 4));
    Steps(1);
    EXPECT_EQ(ball.object->position(), Vec3(0, 1, 4));
    EXPECT_NEAR(ball.body->velocity().z, 1.0f / step(), 1e-2f);

    // Let go, as a thrown weapon is: at rest, then only the throw and gravity.
    ball.body->isKinematic = false;
    // For a mass of 1 the force adds 1000 * step. Nothing of the 1 / step it had while carried,
    // nor of the earlier upward force, may be left in the speed.
    ball.body->AddForce(Vec3(0, 0, 1000));
    Steps(1);
    EXPECT_NEAR(ball.body->velocity().z, 1000.0f * step(), 1e-3f);
    EXPECT_NEAR(ball.body->velocity().y, -kGravity * step(), 1e-4f);
}

TEST_F(PhysicsTest, ABodyMovedByCodeIsWhereTheCodePutItAfterTheStep) {
    // A teleport keeps the velocity.
    Ball ball = MakeBall(Vec3(0, 1, 0));
    // Leaves the set speed as the only thing that moves the ball, so the expected place is simple
    // to write down.
    ball.body->useGravity = false;
    ball.body->SetVelocity(Vec3(0, 0, 2));
    Steps(5);
    ball.object->SetPosition(Vec3(3, 1, -2));
    Steps(1);
    // The step starts from where the code put the ball and then adds one step of its speed.
    // Neither the teleport nor the movement may be lost.
    const Vec3 expected = Vec3(3, 1, -2) + Vec3(0, 0, 2) * step();
    EXPECT_NEAR(glm::distance(ball.object->position(), expected), 0.0f, 1e-5f);
    EXPECT_NEAR(ball.body->velocity().z, 2.0f, 1e-5f);

    // Walking translates the root of a fighter standing on the ground.
    MakeGround();
    Object* fighter = MakeObject("Fighter", "Player", Vec3(5, 0, 0));
    auto* body = fighter->AddComponent<Rigidbody>();
    body->mass = 70;
    // The capsule stands on a round end and would tip over without this. It also allows the exact
    // comparison of the rotation at the end.
    body->freezeRotation = true;
    auto* capsule = fighter->AddComponent<CapsuleCollider>();
    // Half the height of 1.8, so the object's origin is at the capsule's lowest point and a
    // fighter on the street has y = 0.
    capsule->center = Vec3(0, 0.9f, 0);
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    Steps(20);
    // Taken after 20 steps of settling; the walk is compared with this height rather than with 0,
    // so it may neither sink nor hop.
    const float standing = fighter->position().y;
    EXPECT_NEAR(standing, 0.0f, 0.02f);
    for (int i = 0; i < 20; ++i) {
        // Twenty moves of 0.05 make exactly the metre that is checked. Friction with the ground
        // must not hold back any of it.
        fighter->Translate(Vec3(0, 0, 0.05f));
        Steps(1);
    }
    EXPECT_NEAR(fighter->position().z, 1.0f, 1e-3f);
    EXPECT_NEAR(fighter->position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(fighter->position().y, standing, 0.01f);
    EXPECT_EQ(fighter->rotation(), kIdentityRotation);
}

TEST_F(PhysicsTest, SlowMotionSlowsTheSimulation) {
    Ball ball = MakeBall(Vec3(0));
    engine.SetTimeScale(0.5f);
    Steps(10);  // ten frames of one step of real time: five steps of game time
    EXPECT_NEAR(ball.body->velocity().y, -kGravity * step() * 5, 1e-4f);
}

// ---- layers ----

TEST_F(PhysicsTest, TheShippedLayerMatrixKeepsFightersApartButOnSolidGround) {
    const LayerMatrix& m = physics().layerMatrix();
    struct Case {
        const char* a;
        const char* b;
        bool collide;
    };
    const Case cases[] = {
        {"Player", "Enemy", false},           {"Enemy", "Enemy", false},
        {"Player", "Environment", true},      {"Enemy", "Environment", true},
        {"Player", "DestroyableObject", true}, {"Enemy", "DestroyableObject", true},
        {"Item", "Environment", true},        {"Environment", "Environment", false},
        {"Item", "Item", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m.Collides(NameToLayer(c.a), NameToLayer(c.b)), c.collide) << c.a << " / " << c.b;
        // Asked both ways round, since the content may list a pair under either of its two layers.
        EXPECT_EQ(m.Collides(NameToLayer(c.b), NameToLayer(c.a)), c.collide) << c.b << " / " << c.a;
    }
}

TEST(LayerMatrixTest, ContentErrorsNameTheFileAndThePath) {
    struct Case {
        const char* json;
        // The place in the JSON, exact to the element: in ["Enemy", 3] the wrong entry is index 1.
        // An unknown layer or an unknown top-level key is reported at the key itself.
        const char* path;
    };
    const Case cases[] = {
        {R"({"collide": {"Plyer": []}})", "/collide/Plyer"},
        {R"({"collide": {"Player": ["Enemy", 3]}})", "/collide/Player/1"},
        {R"({"collide": {"Player": "Enemy"}})", "/collide/Player"},
        {R"({"collide": []})", "/collide"},
        {R"({"colide": {}})", "/colide"},
    };
    for (const Case& c : cases) {
        try {
            // Called for its exception only; reaching the next line means that bad content was
            // accepted.
            LayerMatrix::FromJson(Json::parse(c.json), "physics/Layers");
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "physics/Layers") << c.json;
            EXPECT_EQ(e.jsonPath(), c.path) << c.json;
        }
    }
}

TEST(LayerMatrixTest, ABadFileStopsThePhysicsWorldWithAContentErrorNamingIt) {
    // The process id keeps test programs that run side by side out of each other's folder.
    const auto root = std::filesystem::temp_directory_path() / ("pulp_physics_" + std::to_string(::getpid()));
    const struct {
        const char* json;
        const char* said;
    } cases[] = {{R"({"collide": {"Player": ["Nobody"]}})", "physics/Layers at /collide/Player/0"},
                 {R"({"collide": {"Player": [)", "physics/Layers: malformed JSON"}};
    for (const auto& c : cases) {
        // Inside the loop because the end of each round removes the whole folder.
        std::filesystem::create_directories(root / "physics");
        // The unnamed stream is closed at the end of this statement, so the engine below finds the
        // complete file.
        std::ofstream(root / "physics" / "Layers.json") << c.json;
        Engine engine(root);
        Scene& scene = engine.NewScene("bad");
        try {
            // The layers are read when the world is first asked for, not by NewScene, so the error
            // has to come out here, inside the try.
            scene.System<PhysicsWorld>();
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
        }
        // The scene goes on without a physics world rather than with a wrong one.
        EXPECT_EQ(scene.FindSystem<PhysicsWorld>(), nullptr);
        std::filesystem::remove_all(root);
    }
}

TEST_F(PhysicsTest, AnObjectMovedToAnotherLayerAtRunTimeCollidesByItsNewLayer) {
    // A Player-layer slab: an Enemy-layer ball passes through it, a Default one lands.
    MakeGround("Player");
    // The ball's lowest point is half a metre above the slab, so after one step as an Enemy it is
    // still above it and the change of layer comes in time.
    Ball ball = MakeBall(Vec3(0, 1, 0), "Enemy");
    Steps(1);
    ball.object->SetLayer(NameToLayer("Default"));
    Steps(60);
    EXPECT_NEAR(ball.object->position().y, 0.5f, 0.02f);
    // Exactly one landing. The change of layer must neither suppress the contact nor report it
    // twice.
    EXPECT_EQ(groundLog->begins(ball.collider), 1);

    ball.object->SetLayer(NameToLayer("Enemy"));
    Steps(30);
    // Below the slab's middle, so the ball is really falling through and not just sinking in a
    // little.
    EXPECT_LT(ball.object->position().y, -0.5f);
    // A change of layer that parts two touching colliders must end their contact like any other
    // parting.
    EXPECT_EQ(groundLog->ends(ball.collider), 1);
    EXPECT_EQ(groundLog->begins(ball.collider), 1);
}

// ---- queries ----

TEST_F(PhysicsTest, OverlapBoxFindsExactlyTheCollidersOfTheMaskedLayersInCreationOrder) {
    // The query box spans x -0.5..0.5, y -0.1..1.9, z -2..2.
    const Vec3 center(0, 0.9f, 0), half(0.5f, 1.0f, 2.0f);

    Object* beyond = MakeObject("JustBeyond", "Enemy", Vec3(0, 1, 2.55f));  // 5 cm past the far face
    beyond->AddComponent<BoxCollider>();
    Object* trigger = MakeObject("PickupZone", "Item", Vec3(0, 1, -1.5f));
    auto* zone = trigger->AddComponent<SphereCollider>();
    // Overlap queries are expected to find triggers as well as solid colliders.
    zone->isTrigger = true;
    zone->radius = 0.3f;
    Object* fighter = MakeObject("Fighter", "Player", Vec3(0, 0, 1));
    auto* body = fighter->AddComponent<Rigidbody>();
    // Keeps the fighter in its place for the steps taken before the second round of queries.
    body->isKinematic = true;
    auto* capsule = fighter->AddComponent<CapsuleCollider>();
    capsule->center = Vec3(0, 0.9f, 0);
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    // Made after the fighter on purpose: the expected lists have the capsule before the ground,
    // which follows creation and not height, layer or distance.
    BoxCollider* ground = MakeGround();
    Object* hidden = MakeObject("Hidden", "Enemy", Vec3(0, 1, 0));
    hidden->AddComponent<SphereCollider>();
    // It stands in the middle of the query box, so only its being inactive keeps it out of the
    // results.
    hidden->SetActive(false);
    // A crate of two pieces: only the near one is inside.
    Object* crate = MakeObject("Crate", "DestroyableObject", Vec3(0, 0.5f, -1));
    crate->AddComponent<Rigidbody>()->isKinematic = true;
    auto* nearPiece = MakeObject("Near", "DestroyableObject", Vec3(0), crate)->AddComponent<BoxCollider>();
    // At z = -1 + 6 = 5, well outside the box. One piece inside must not bring in the other pieces
    // of its body.
    MakeObject("Far", "DestroyableObject", Vec3(0, 0, 6), crate)->AddComponent<BoxCollider>();

    struct Case {
        const char* name;
        LayerMask mask;
        std::vector<Collider*> expected;
    };
    const Case cases[] = {
        {"all", kAllLayers, {zone, capsule, ground, nearPiece}},
        {"enemies", GetMask({"Enemy"}), {}},
        {"fighters and ground", GetMask({"Player", "Environment"}), {capsule, ground}},
        {"items", GetMask({"Item"}), {zone}},
        {"scenery", GetMask({"DestroyableObject"}), {nearPiece}},
    };
    // The vectors are compared element by element, so a right set in a wrong order fails too.
    for (const Case& c : cases) EXPECT_EQ(physics().OverlapBox(center, half, c.mask), c.expected) << c.name;

    // The same before and after the simulation has stepped.
    Steps(2);
    EXPECT_EQ(physics().OverlapBox(center, half, kAllLayers), cases[0].expected);
    // The static form that takes a scene must give the same answer as the world's own method.
    EXPECT_EQ(Physics::OverlapBox(scene(), center, half, GetMask({"Item"})), std::vector<Collider*>{zone});
}

TEST_F(PhysicsTest, ARayDownOntoFlatGroundReportsTheHeightAboveIt) {
    BoxCollider* ground = MakeGround();
    // A pickup trigger hanging between the ray's start and the ground.
    Object* pickup = MakeObject("Pickup", "Item", Vec3(0, 0.1f, 0));
    auto* zone = pickup->AddComponent<SphereCollider>();
    // It hangs from 0.05 to 0.15. The ray starts at 0.2 and so meets it after 0.05, before the
    // ground at 0.2.
    zone->isTrigger = true;
    zone->radius = 0.05f;

    struct Case {
        const char* name;
        Vec3 direction;
        // In metres whatever the length of direction: with (0, -5, 0) the ground is still reported
        // at 0.2, not at a fifth of that.
        float maxDistance;
        LayerMask mask;
        bool hitTriggers;
        // Null where the ray must hit nothing; distance has no meaning in such a row.
        Collider* expected;
        float distance;
    };
    const Case cases[] = {
        {"down onto the ground", Vec3(0, -1, 0), 1.0f, GetMask({"Environment"}), true, ground, 0.2f},
        {"direction not normalised", Vec3(0, -5, 0), 1.0f, GetMask({"Environment"}), true, ground, 0.2f},
        {"trigger in the way", Vec3(0, -1, 0), 1.0f, kAllLayers, true, zone, 0.05f},
        {"triggers skipped", Vec3(0, -1, 0), 1.0f, kAllLayers, false, ground, 0.2f},
        {"too short", Vec3(0, -1, 0), 0.1f, GetMask({"Environment"}), true, nullptr, 0},
        {"ground masked out", Vec3(0, -1, 0), 1.0f, GetMask({"Player", "Enemy"}), true, nullptr, 0},
        {"looking up", Vec3(0, 1, 0), 1.0f, kAllLayers, true, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = physics().Raycast(Vec3(0, 0.2f, 0), c.direction, c.maxDistance, c.mask, c.hitTriggers);
        if (!c.expected) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        // Only the nearest collider that the mask and the trigger flag let through is reported.
        EXPECT_EQ(hit->collider, c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit->point.y, 0.2f - c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
    }
}

TEST_F(PhysicsTest, ARayMeetsATurnedBoxAtTheFaceItEntersAndNeverFromInside) {
    BoxCollider* ground = MakeGround();
    // A crate turned 30 degrees about z, its centre 3 above the street.
    Object* crate = MakeObject("Crate", "DestroyableObject", Vec3(0, 3, 0));
    // Turned about z, the axis across both rays, so that the one from above and the one from the
    // side each meet a slanted face.
    crate->SetRotation(glm::angleAxis(glm::radians(30.0f), Vec3(0, 0, 1)));
    auto* box = crate->AddComponent<BoxCollider>();
    box->size = Vec3(2);
    // The same street again, made later: at equal distance the older one answers.
    Object* twin = MakeObject("Twin", "Environment", Vec3(0, -0.5f, 0));
    twin->AddComponent<BoxCollider>()->size = Vec3(20, 1, 20);

    // The crate's faces are 1 from its centre. A line through the centre at 30 degrees to a face's
    // normal leaves at 1 / c, about 1.155, so the ray from y = 8 hits after 8 - 4.155 = 3.845.
    // That is why a length of 3.5 stops short.
    const float c = std::cos(glm::radians(30.0f)), s = std::sin(glm::radians(30.0f));
    const LayerMask both = GetMask({"Environment", "DestroyableObject"});
    struct Case {
        const char* name;
        // The ray that starts at the crate's centre must pass out through it unnoticed and report
        // the street 3 below.
        Vec3 origin, direction;
        float maxDistance;
        LayerMask mask;
        Collider* expected;
        // The ray at z = 2 runs past the crate, which reaches only to z = 1, and goes on to hit
        // nothing.
        float distance;
        Vec3 normal;
    };
    const Case cases[] = {
        {"down onto the tilted top", Vec3(0, 8, 0), Vec3(0, -1, 0), 10, both, box, 8 - (3 + 1 / c), Vec3(-s, c, 0)},
        {"sideways into a turned face", Vec3(5, 3, 0), Vec3(-1, 0, 0), 10, both, box, 5 - 1 / c, Vec3(c, s, 0)},
        {"from inside, out to the street", Vec3(0, 3, 0), Vec3(0, -1, 0), 10, both, ground, 3, Vec3(0, 1, 0)},
        {"crate masked out", Vec3(0, 8, 0), Vec3(0, -1, 0), 10, GetMask({"Environment"}), ground, 8, Vec3(0, 1, 0)},
        {"stops short of the crate", Vec3(0, 8, 0), Vec3(0, -1, 0), 3.5f, both, nullptr, 0, Vec3(0)},
        {"passes beside it", Vec3(5, 3, 2), Vec3(-1, 0, 0), 10, both, nullptr, 0, Vec3(0)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const auto hit = physics().Raycast(k.origin, k.direction, k.maxDistance, k.mask);
        if (!k.expected) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider, k.expected);
        EXPECT_NEAR(hit->distance, k.distance, 1e-4f);
        // The point has to lie on the ray at the reported distance, with the direction brought to
        // length 1 first.
        EXPECT_NEAR(glm::distance(hit->point, k.origin + glm::normalize(k.direction) * k.distance), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(hit->normal, k.normal), 0.0f, 1e-4f);
    }
}

// ---- sleeping ----

TEST_F(PhysicsTest, ARestingBodySleepsUntilAForceAVelocityOrAMoveByCodeWakesIt) {
    MakeGround();
    Ball ball = MakeBall(Vec3(0, 0.5f, 0));
    Ball fighter = MakeBall(Vec3(5, 0.5f, 0));
    // The control in this test: it rests just like the ball and for as long, yet must stay awake.
    fighter.body->canSleep = false;
    Steps(240);
    // An ASSERT, because the rows below prove nothing about waking unless the ball is asleep to
    // begin with.
    ASSERT_TRUE(ball.body->IsSleeping());
    EXPECT_FALSE(fighter.body->IsSleeping());
    EXPECT_EQ(ball.log->ends(), 0);  // still on the ground while asleep

    // Kept as functions so that each wakes the ball at its turn in the loop, after it has settled
    // from the one before.
    const std::vector<std::pair<const char*, std::function<void()>>> wakers = {
        {"a force", [&] { ball.body->AddForce(Vec3(0, 200, 0)); }},
        {"a velocity", [&] { ball.body->SetVelocity(Vec3(0, 3, 0)); }},
        {"a move by code", [&] { ball.object->SetPosition(Vec3(0, 2, 0)); }},
    };
    for (const auto& [name, wake] : wakers) {
        SCOPED_TRACE(name);
        // Read again in each round, as the ball may settle at a slightly different height every
        // time.
        const float restingAt = ball.object->position().y;
        wake();
        Steps(3);
        EXPECT_FALSE(ball.body->IsSleeping());
        EXPECT_GT(ball.object->position().y, restingAt + 0.05f);
        // Long enough to come down, settle and fall asleep. The next row depends on it.
        Steps(300);  // back down, and asleep again
        EXPECT_TRUE(ball.body->IsSleeping());
        EXPECT_NEAR(ball.object->position().y, 0.5f, 0.01f);
    }
}

TEST_F(PhysicsTest, ASleeperWakesWhenABodyRunsIntoItOrWhatHeldItUpGoesAway) {
    MakeGround();
    // A ball asleep on a crate asleep on the street.
    Object* crate = MakeObject("Crate", "Default", Vec3(0, 0.5f, 0));
    // A dynamic body, so that it can sleep like the ball on it and take its support away later.
    crate->AddComponent<Rigidbody>();
    crate->AddComponent<BoxCollider>()->size = Vec3(1);
    // The crate's top is at y = 1, so a centre at 1.5 puts the ball on it without a drop.
    Ball top = MakeBall(Vec3(0, 1.5f, 0), "Default", 0.5f);
    Ball rolled = MakeBall(Vec3(4, 0.5f, 0));
    Steps(300);
    ASSERT_TRUE(top.body->IsSleeping());
    ASSERT_TRUE(rolled.body->IsSleeping());

    // Knocked by a ball thrown at it.
    Ball thrown = MakeBall(Vec3(7, 0.5f, 0));
    // The centres are 3 apart and the radii take up 1, so the thrown ball has 2 metres to cover
    // along the street before it hits.
    thrown.body->SetVelocity(Vec3(-6, 0, 0));
    Steps(60);
    // Pushed away from the thrower, towards smaller x; a sleeper that did not wake would still be
    // at 4.
    EXPECT_LT(rolled.object->position().x, 3.9f);

    // The crate goes: the ball on it falls to the street.
    crate->SetActive(false);
    Steps(60);
    // The ball slept on something that left the scene without touching it again. It has to be
    // woken by that alone to drop the metre from 1.5 to 0.5.
    EXPECT_NEAR(top.object->position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, AKinematicBodyCodeLeavesAloneSleepsAndStillPushesWhenMoved) {
    MakeGround();
    Object* crate = MakeObject("Crate", "Default", Vec3(0, 0.5f, 0));
    auto* body = crate->AddComponent<Rigidbody>();
    body->isKinematic = true;
    crate->AddComponent<BoxCollider>()->size = Vec3(1);
    // The crate's face is at x = 0.5 and the ball's near side at 1.1, so the crate crosses a gap
    // of 0.6 before it pushes.
    Ball ball = MakeBall(Vec3(1.6f, 0.5f, 0));
    Steps(5);
    EXPECT_TRUE(body->IsSleeping());

    // Carried along the street into the ball.
    for (int i = 0; i < 30; ++i) {
        // Each goal is worked out from where the object is now, so the 30 moves add up to 1.5.
        body->MovePosition(crate->position() + Vec3(0.05f, 0, 0));
        Steps(1);
        EXPECT_FALSE(body->IsSleeping());
    }
    // The face ends at 0.5 + 1.5 = 2, and the ball's centre has to stay a radius ahead of it, at
    // about 2.5 or beyond.
    EXPECT_GT(ball.object->position().x, 2.3f);
    Steps(2);
    EXPECT_TRUE(body->IsSleeping());
}

// ---- resting on boxes ----

// Fighters and pickups rest on the street's box through a cheaper contact than
// the general one; these hold it to the same answers at every face and edge.

TEST_F(PhysicsTest, RoundShapesRestOnTheUpperFaceOfABoxHoweverTheBoxIsTurned) {
    struct Case {
        const char* name;
        Vec3 euler;  // of the ground
        // For the rows with the ground on its side the thin direction is z. A quarter turn about x
        // stands it upright, so the upper face is at y = 0 there as well.
        Vec3 size;
        bool capsule;
        bool groundFirst;  // in the world a step before the body: the pair comes the other way round
    };
    const Case cases[] = {
        {"capsule, plain ground", Vec3(0), Vec3(20, 1, 20), true, false},
        {"capsule, ground there first", Vec3(0), Vec3(20, 1, 20), true, true},
        {"capsule, ground turned about y", Vec3(0, 90, 0), Vec3(20, 1, 20), true, true},
        {"capsule, ground upside down", Vec3(0, 0, 180), Vec3(20, 1, 20), true, false},
        {"capsule, ground on its side", Vec3(90, 0, 0), Vec3(20, 20, 1), true, true},
        {"sphere, plain ground", Vec3(0), Vec3(20, 1, 20), false, false},
        {"sphere, ground there first", Vec3(0), Vec3(20, 1, 20), false, true},
        {"sphere, ground on its side", Vec3(90, 0, 0), Vec3(20, 20, 1), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.NewScene("physics");
        Object* ground = MakeObject("Ground", "Environment", Vec3(0, -0.5f, 0));
        ground->SetRotation(QuatFromEuler(c.euler));
        ground->AddComponent<BoxCollider>()->size = c.size;
        auto* groundContacts = ground->AddComponent<ContactLog>();
        // The ground is then already in the simulation when the round body joins it, and the pair
        // is formed in the other order. The results must not depend on that.
        if (c.groundFirst) Steps(1);

        // Half a metre up and away from the ground's centre, so a slip along the face would show
        // in x or z.
        Object* o = MakeObject("Round", "Player", Vec3(1, 0.5f, -2));
        auto* body = o->AddComponent<Rigidbody>();
        body->freezeRotation = true;
        Collider* collider = nullptr;
        if (c.capsule) {
            auto* capsule = o->AddComponent<CapsuleCollider>();
            // Centre and size are chosen so that the shape's lowest point is the object's origin,
            // here and in the sphere below.
            capsule->center = Vec3(0, 0.9f, 0);
            capsule->radius = 0.3f;
            capsule->height = 1.8f;
            collider = capsule;
        } else {
            auto* sphere = o->AddComponent<SphereCollider>();
            sphere->center = Vec3(0, 0.3f, 0);
            sphere->radius = 0.3f;
            collider = sphere;
        }
        auto* contacts = o->AddComponent<ContactLog>();
        Steps(60);

        // The object's origin is its lowest point.
        EXPECT_NEAR(o->position().y, 0.0f, 0.02f);
        EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 0.05f);
        EXPECT_NEAR(o->position().x, 1.0f, 1e-3f);
        EXPECT_NEAR(o->position().z, -2.0f, 1e-3f);
        // One begin and no end: the contact must hold from the landing on, without letting go for
        // a step while the body settles.
        ASSERT_EQ(contacts->begins(), 1);
        EXPECT_EQ(contacts->ends(), 0);
        const Contact& landing = contacts->entries.at(0).contact;
        EXPECT_EQ(landing.self, collider);
        // The normal points towards the collider that is told about the contact, so it is up for
        // the body and down for the ground below.
        EXPECT_NEAR(landing.normal.y, 1.0f, 1e-3f);
        EXPECT_NEAR(landing.point.y, 0.0f, 0.05f);
        ASSERT_EQ(groundContacts->begins(), 1);
        EXPECT_NEAR(groundContacts->entries.at(0).contact.normal.y, -1.0f, 1e-3f);
    }
}

TEST_F(PhysicsTest, TheGroundEndsAtItsEdgesAndAWallStopsAFighterAtItsFace) {
    MakeGround();  // x from -10 to 10
    // Makes a standing fighter with its feet at the given place. Returned as a pair, so a caller
    // can take the object and its body apart.
    auto fighter = [&](const char* name, const Vec3& at) {
        Object* o = MakeObject(name, "Player", at);
        auto* body = o->AddComponent<Rigidbody>();
        body->mass = 70;
        body->freezeRotation = true;
        auto* capsule = o->AddComponent<CapsuleCollider>();
        capsule->center = Vec3(0, 0.9f, 0);
        capsule->radius = 0.3f;
        capsule->height = 1.8f;
        return std::pair{o, body};
    };
    // Half over the edge: the rim still holds the capsule's lowest point.
    auto [onEdge, onEdgeBody] = fighter("OnEdge", Vec3(9.9f, 0, 0));
    // Just past it, the rounded bottom overhanging the rim: the rim's slanted push
    // tips it off, where the top face's plane would have held it up.
    auto [past, pastBody] = fighter("Past", Vec3(10.25f, 0, 4));
    // Walking into a wall whose face is at x = -4.
    Object* wall = MakeObject("Wall", "Environment", Vec3(-4.5f, 1.5f, -4));
    wall->AddComponent<BoxCollider>()->size = Vec3(1, 3, 6);
    auto [walker, walkerBody] = fighter("Walker", Vec3(-2, 0, -4));
    for (int i = 0; i < 60; ++i) {
        // Set again before each step because the wall takes the speed away. The vertical part is
        // passed through, so that gravity and the ground still decide it.
        walkerBody->SetVelocity(Vec3(-3, walkerBody->velocity().y, 0));
        Steps(1);
    }
    EXPECT_NEAR(onEdge->position().y, 0.0f, 0.02f);
    EXPECT_NEAR(onEdge->position().x, 9.9f, 1e-3f);
    // Its centre is 0.25 beyond the rim and its radius is 0.3, so only the rounded bottom can
    // touch. It must have slid off and dropped by more than a metre.
    EXPECT_LT(past->position().y, -1.0f);
    // The capsule's axis stays a radius away from the face: -4 + 0.3 = -3.7.
    EXPECT_NEAR(walker->position().x, -4.0f + 0.3f, 0.03f);
    EXPECT_NEAR(walker->position().y, 0.0f, 0.02f);
    EXPECT_NEAR(walker->position().z, -4.0f, 1e-3f);
}

TEST_F(PhysicsTest, ACapsuleDroppedOnItsSideSettlesFlatOnBothEnds) {
    MakeGround();
    Object* o = MakeObject("Pipe", "Item", Vec3(0, 0.6f, 0));
    o->AddComponent<Rigidbody>();
    auto* capsule = o->AddComponent<CapsuleCollider>();
    // 0 lays the capsule along its own x axis, 1 would stand it along y and 2 lay it along z.
    capsule->direction = 0;
    capsule->radius = 0.1f;
    // The full length with both round ends, so the straight part between them is 1.2 - 2 * 0.1 =
    // 1.
    capsule->height = 1.2f;
    Steps(120);
    // Lying flat, its axis is one radius above the ground.
    EXPECT_NEAR(o->position().y, 0.1f, 0.02f);
    // Its length still lies along the ground.
    const Vec3 along = o->rotation() * Vec3(1, 0, 0);
    // One end higher than the other, or a slow roll onto a tip, would give the turned x axis a
    // vertical part.
    EXPECT_NEAR(along.y, 0.0f, 0.02f);
}

// ---- contacts ----

TEST_F(PhysicsTest, ContactBeginFiresOnceOnLandingAndEndOnceOnLeaving) {
    BoxCollider* ground = MakeGround();
    Ball ball = MakeBall(Vec3(0, 1, 0));
    Steps(60);
    EXPECT_EQ(groundLog->begins(), 1);
    EXPECT_EQ(ball.log->begins(), 1);
    EXPECT_EQ(groundLog->ends() + ball.log->ends(), 0);
    // Refers into the log's vector, so it is read here, before the jump below can add an entry.
    const Contact& landing = ball.log->entries.at(0).contact;
    EXPECT_EQ(landing.self, ball.collider);
    EXPECT_EQ(landing.other, ground);
    EXPECT_NEAR(landing.normal.y, 1.0f, 1e-3f);  // from the ground towards the ball
    EXPECT_NEAR(landing.point.y, 0.0f, 0.05f);
    // Both sides hear of the landing, each with the other collider as other.
    EXPECT_EQ(groundLog->entries.at(0).contact.other, ball.collider);
    EXPECT_NEAR(groundLog->entries.at(0).contact.normal.y, -1.0f, 1e-3f);

    // At 5 m/s the flight lasts 2 * 5 / 9.81, about 1.02 seconds. The 20 steps that follow must be
    // shorter than this, or a second landing would spoil the count of begins.
    ball.body->SetVelocity(Vec3(0, 5, 0));
    Steps(20);
    EXPECT_EQ(groundLog->ends(ball.collider), 1);
    EXPECT_EQ(ball.log->ends(ground), 1);
    EXPECT_EQ(groundLog->begins(), 1);
}

TEST_F(PhysicsTest, ContactSpeedIsTheApproachSpeedFromBeforeTheStep) {
    struct Case {
        const char* name;
        bool twoBodies;  // else a ball falling onto the ground
        // Placed just under, at and just over the meeting speed, so a speed measured after the
        // collision had slowed the bodies would fail the first row of each kind.
        float threshold;
        bool breaks;
    };
    // Both set-ups meet at exactly 5 m/s.
    const Case cases[] = {
        {"ground, above the speed", false, 4.99f, true},
        {"ground, exactly the speed", false, 5.0f, false},
        {"ground, below the speed", false, 5.01f, false},
        {"two bodies, above", true, 4.99f, true},
        {"two bodies, exactly", true, 5.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.NewScene("physics");
        BreaksAbove* breakable = nullptr;
        if (c.twoBodies) {
            // The centres are 1.1 apart and the radii take up 1, leaving a gap of 0.1 that closes
            // at 3 + 2 = 5 m/s.
            Ball a = MakeBall(Vec3(0, 1, -0.55f));
            Ball b = MakeBall(Vec3(0, 1, 0.55f));
            // Gravity would add to the speed on the way and the meeting would no longer be at
            // exactly 5.
            a.body->useGravity = b.body->useGravity = false;
            a.body->SetVelocity(Vec3(0, 0, 3));
            b.body->SetVelocity(Vec3(0, 0, -2));
            breakable = b.object->AddComponent<BreaksAbove>();
        } else {
            MakeGround();
            // Starts 5 cm above the slab, so the contact comes within the few steps taken below.
            Ball ball = MakeBall(Vec3(0, 0.55f, 0));
            ball.body->useGravity = false;
            ball.body->SetVelocity(Vec3(0, -5, 0));
            // Here the ground is the one that breaks: a collider without a body must be told the
            // speed as well.
            breakable = groundLog->object().AddComponent<BreaksAbove>();
        }
        breakable->threshold = c.threshold;
        Steps(4);
        // Tells that a contact came at all, since speed would otherwise still be -1.
        EXPECT_FLOAT_EQ(breakable->speed, 5.0f);
        EXPECT_EQ(breakable->broken, c.breaks);
    }
}

TEST_F(PhysicsTest, DeactivatingEndsContactsAtOnceAndReactivatingBringsThemBack) {
    MakeGround();
    Ball ball = MakeBall(Vec3(0, 1, 0));
    Steps(60);
    ASSERT_EQ(groundLog->begins(ball.collider), 1);

    ball.object->SetActive(false);
    // The end is sent from inside SetActive, so code that runs right after it already finds the
    // contact over.
    EXPECT_EQ(groundLog->ends(ball.collider), 1);  // no step needed
    EXPECT_EQ(ball.log->ends(), 1);
    const Vec3 restingAt = ball.object->position();
    Steps(20);
    EXPECT_EQ(ball.object->position(), restingAt);  // out of the simulation
    // The inactive ball still lies where it touched the ground, yet no step may start a contact
    // for it.
    EXPECT_EQ(groundLog->begins(ball.collider), 1);

    ball.object->SetActive(true);
    Steps(3);
    // Coming back is a new contact with its own begin, even though nothing moved in between.
    EXPECT_EQ(groundLog->begins(ball.collider), 2);
    EXPECT_EQ(groundLog->ends(ball.collider), 1);
    EXPECT_NEAR(ball.object->position().y, restingAt.y, 0.01f);

    // Static scenery leaves too: without the ground the ball falls.
    groundLog->object().SetActive(false);
    // The end is sent at once for a collider without a body too, and the ball, which may be
    // resting, has to notice that its support is gone.
    EXPECT_EQ(groundLog->ends(ball.collider), 2);
    Steps(20);
    EXPECT_LT(ball.object->position().y, 0.0f);
}

TEST_F(PhysicsTest, DestroyingAnObjectEndsItsContactsOnce) {
    MakeGround();
    Ball ball = MakeBall(Vec3(0, 1, 0));
    Steps(60);
    scene().Destroy(ball.object);
    // From here on the ball's pointer serves only to be compared with what the log kept; the
    // object behind it must not be used.
    EXPECT_EQ(groundLog->ends(ball.collider), 1);
    Steps(5);
    // Counts the ends with any collider, so a second end sent while the object is finally removed
    // would be caught whatever it names.
    EXPECT_EQ(groundLog->ends(), 1);
    EXPECT_EQ(groundLog->begins(), 1);
    EXPECT_TRUE(physics().OverlapBox(Vec3(0, 0.5f, 0), Vec3(1), GetMask({"Default"})).empty());
}

TEST_F(PhysicsTest, CollidersUnderABodyMoveWithItAndReportThemselves) {
    BoxCollider* ground = MakeGround();
    // A body with two feet on child objects and a trigger riding on it.
    Object* root = MakeObject("Bench", "DestroyableObject", Vec3(0, 2, 0));
    // The root has no collider of its own. What it stands on are the spheres of its children,
    // which together make up the body's shape.
    root->AddComponent<Rigidbody>()->freezeRotation = true;
    auto* rootLog = root->AddComponent<ContactLog>();
    Object* leftFoot = MakeObject("Left", "DestroyableObject", Vec3(0, 0, -1), root);
    auto* left = leftFoot->AddComponent<SphereCollider>();
    left->radius = 0.25f;
    auto* leftLog = leftFoot->AddComponent<ContactLog>();
    auto* right = MakeObject("Right", "DestroyableObject", Vec3(0, 0, 1), root)->AddComponent<SphereCollider>();
    right->radius = 0.25f;
    auto* seat = MakeObject("Seat", "Item", Vec3(0, 0.5f, 0), root)->AddComponent<BoxCollider>();
    seat->isTrigger = true;
    // A collider finds its body on a parent object; one with no body above it reports null and
    // counts as scenery.
    EXPECT_EQ(left->attachedRigidbody(), root->GetComponent<Rigidbody>());
    EXPECT_EQ(ground->attachedRigidbody(), nullptr);

    Steps(60);
    // The feet are level with the root and have a radius of 0.25, so that is the height at which
    // the root comes to rest.
    EXPECT_NEAR(root->position().y, 0.25f, 0.02f);
    EXPECT_EQ(groundLog->begins(left), 1);
    EXPECT_EQ(groundLog->begins(right), 1);
    EXPECT_EQ(groundLog->begins(seat), 0);  // its bottom rides a quarter metre above the ground
    EXPECT_EQ(leftLog->begins(), 1);
    ASSERT_EQ(leftLog->entries.size(), 1u);
    // The contact names the foot itself, not the body it belongs to.
    EXPECT_EQ(leftLog->entries[0].contact.self, left);
    EXPECT_EQ(rootLog->begins(), 2);  // the body's object hears about both feet

    // Queries see each piece where the body took it.
    EXPECT_EQ(physics().OverlapBox(Vec3(0, 0.75f, 0), Vec3(0.1f), GetMask({"Item"})), std::vector<Collider*>{seat});
    // The ray comes down over z = 1, where the right foot is. With the root at 0.25 the top of the
    // foot is at 0.25 + 0.25 = 0.5.
    const auto hit = physics().Raycast(Vec3(0, 3, 1), Vec3(0, -1, 0), 5.0f, GetMask({"DestroyableObject"}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, right);
    EXPECT_NEAR(hit->point.y, 0.5f, 0.03f);
}

// ---- queries after the scene changed ----

// Whatever code changed since the last query or step, and whichever layers that
// last query asked about, the next query sees it, and so does the step after.
TEST_F(PhysicsTest, AQuerySeesEveryChangeSinceThePreviousOneWhateverThatOneAskedAbout) {
    struct World {
        Object* fighter;
        BoxCollider* body;
        Object* hand;
        SphereCollider* zone;
        Object* hidden;
        SphereCollider* ghost;
        Object* post;
        BoxCollider* postBox;
    };
    struct Case {
        const char* name;
        // One change made by code, applied to a scene that has already been stepped and asked
        // about.
        std::function<void(World&)> change;
        Vec3 center;  // of a 0.3 m query box
        // Both the layer to ask about and part of the check: after a move to another layer the old
        // one must come up empty.
        const char* layer;
        // A function, because the colliders it names are made only when the row's scene is built.
        std::function<std::vector<Collider*>(World&)> expected;
    };
    auto none = [](World&) { return std::vector<Collider*>{}; };
    // The fighter's box collider, not its Rigidbody.
    auto body = [](World& w) { return std::vector<Collider*>{w.body}; };
    auto moveFighter = [](World& w) { w.fighter->SetPosition(Vec3(5, 1, 0)); };
    auto toEnemy = [](World& w) { w.fighter->SetLayer(NameToLayer("Enemy")); };
    // An offset from the fighter at y = 1, so the trigger goes to (0, 1.6, 0) and leaves its first
    // place at x = 0.5.
    auto raiseHand = [](World& w) { w.hand->SetLocalPosition(Vec3(0, 0.6f, 0)); };
    const Case cases[] = {
        {"a body moved by code is where it went", moveFighter, Vec3(5, 1, 0), "Player", body},
        {"and no longer where it was", moveFighter, Vec3(0, 1, 0), "Player", none},
        {"its trigger went along", moveFighter, Vec3(5.5f, 1, 0), "Item",
         [](World& w) { return std::vector<Collider*>{w.zone}; }},
        {"a trigger moved within its body", raiseHand, Vec3(0, 1.6f, 0), "Item",
         [](World& w) { return std::vector<Collider*>{w.zone}; }},
        {"and no longer where it was", raiseHand, Vec3(0.5f, 1, 0), "Item", none},
        {"a body put on another layer is found by it", toEnemy, Vec3(0, 1, 0), "Enemy", body},
        {"and not by its old one", toEnemy, Vec3(0, 1, 0), "Player", none},
        {"an object activated", [](World& w) { w.hidden->SetActive(true); }, Vec3(-3, 1, 0), "Enemy",
         [](World& w) { return std::vector<Collider*>{w.ghost}; }},
        {"scenery moved by code", [](World& w) { w.post->SetPosition(Vec3(-6, 0.5f, 0)); }, Vec3(-6, 0.5f, 0),
         "DestroyableObject", [](World& w) { return std::vector<Collider*>{w.postBox}; }},
        {"a body turned dynamic", [](World& w) { w.fighter->GetComponent<Rigidbody>()->isKinematic = false; },
         Vec3(0, 1, 0), "Player", body},
        {"a shape grown", [](World& w) { w.body->size = Vec3(3, 0.5f, 0.5f); }, Vec3(1.4f, 1, 0), "Player", body},
        // Asked about a layer only scenery is on, the world looks at the scenery alone: these keep that honest.
        {"scenery grown", [](World& w) { w.postBox->size = Vec3(0.3f, 1, 3); }, Vec3(3, 0.5f, 1.2f),
         "DestroyableObject", [](World& w) { return std::vector<Collider*>{w.postBox}; }},
        {"a body moved and put on the scenery's layer",
         [](World& w) {
             w.fighter->SetPosition(Vec3(5, 1, 0));
             w.fighter->SetLayer(NameToLayer("DestroyableObject"));
         },
         Vec3(5, 1, 0), "DestroyableObject", body},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each row, so no change can leak into the next.
        engine.NewScene("physics");
        engine.Frame(step());  // the new scene takes over
        MakeGround();
        World w;
        w.fighter = MakeObject("Fighter", "Player", Vec3(0, 1, 0));
        auto* rb = w.fighter->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        // One row turns the fighter dynamic. Without this it would start to fall in the step
        // before the second check.
        rb->useGravity = false;
        w.body = w.fighter->AddComponent<BoxCollider>();
        w.body->size = Vec3(0.5f);
        w.hand = MakeObject("Hand", "Item", Vec3(0.5f, 0, 0), w.fighter);
        w.zone = w.hand->AddComponent<SphereCollider>();
        w.zone->isTrigger = true;
        // Small enough that the query box around the fighter's side and the one around its head
        // can't both touch it.
        w.zone->radius = 0.1f;
        w.hidden = MakeObject("Hidden", "Enemy", Vec3(-3, 1, 0));
        w.ghost = w.hidden->AddComponent<SphereCollider>();
        w.ghost->radius = 0.2f;
        // Takes the ghost out of the world, so the count below is four: ground, body, zone and
        // post.
        w.hidden->SetActive(false);
        w.post = MakeObject("Post", "DestroyableObject", Vec3(3, 0.5f, 0));
        w.postBox = w.post->AddComponent<BoxCollider>();
        w.postBox->size = Vec3(0.3f, 1, 0.3f);

        // Everything in the world is up to date, then stepped, then asked about.
        EXPECT_EQ(physics().OverlapBox(Vec3(0), Vec3(50), kAllLayers).size(), 4u);
        Steps(1);
        // The last query before the change asks about Player alone, which may leave the world with
        // only part of its colliders looked at.
        ASSERT_TRUE(physics().Raycast(Vec3(0, 3, 0), Vec3(0, -1, 0), 5, GetMask({"Player"})).has_value());

        // Between this change and the query that must see it comes a ray on another layer. That
        // ray may bring the world up to date for its own layer, but must not make it forget what
        // changed elsewhere.
        c.change(w);
        // Fighters ask about the ground under them before anything else.
        const auto ground = physics().Raycast(Vec3(8, 1, 0), Vec3(0, -1, 0), 5, GetMask({"Environment"}));
        // Fired at x = 8, away from everything that the rows move, so it meets the slab one metre
        // down in each of them.
        ASSERT_TRUE(ground.has_value());
        EXPECT_NEAR(ground->distance, 1.0f, 1e-3f);
        const LayerMask mask = GetMask({c.layer});
        EXPECT_EQ(physics().OverlapBox(c.center, Vec3(0.15f), mask), c.expected(w)) << "before the step";
        Steps(1);
        // Asked again because the step has its own way of taking in changes, and the two must end
        // in the same place.
        EXPECT_EQ(physics().OverlapBox(c.center, Vec3(0.15f), mask), c.expected(w)) << "after the step";
    }
}

// Changes are looked for through HasShape rather than by building shape():
// the two must agree on every field of every kind of collider.
TEST_F(PhysicsTest, HasShapeAgreesWithComparingTheWholeShape) {
    Object* o = MakeObject("Shapes", "Default", Vec3(0));
    auto* box = o->AddComponent<BoxCollider>();
    auto* capsule = o->AddComponent<CapsuleCollider>();
    auto* sphere = o->AddComponent<SphereCollider>();
    box->size = Vec3(1, 2, 3);
    capsule->direction = 2;
    sphere->center = Vec3(0, 1, 0);
    using Kind = ColliderShape::Kind;
    // Each edit alters one field and is tried on all three kinds, so a field that a kind has no
    // use for, such as the height of a box, is covered as well. No row says whether the shapes are
    // equal, only that both ways of asking agree.
    const std::vector<std::pair<const char*, std::function<void(ColliderShape&)>>> edits = {
        {"as it is", [](ColliderShape&) {}},
        {"another kind", [](ColliderShape& s) { s.kind = s.kind == Kind::Box ? Kind::Sphere : Kind::Box; }},
        {"centre", [](ColliderShape& s) { s.center.y += 0.5f; }},
        {"size", [](ColliderShape& s) { s.size.z += 0.5f; }},
        {"radius", [](ColliderShape& s) { s.radius += 0.5f; }},
        {"height", [](ColliderShape& s) { s.height += 0.5f; }},
        {"direction", [](ColliderShape& s) { s.direction = (s.direction + 1) % 3; }},
        {"negative zero", [](ColliderShape& s) { s.center.x = -0.0f; }},
    };
    // The casts give the list a single type; pointers to three different classes can't be put in
    // one braced list.
    for (Collider* c : {static_cast<Collider*>(box), static_cast<Collider*>(capsule), static_cast<Collider*>(sphere)})
        for (const auto& [name, edit] : edits) {
            // Starts from the collider's shape again for each edit, so the edits don't add up.
            ColliderShape s = c->shape();
            edit(s);
            // Negative zero is the subtle row: as a number it equals 0, while its bytes differ. A
            // comparison of bytes on one side only would show here.
            EXPECT_EQ(c->HasShape(s), c->shape() == s) << c->TypeName() << ": " << name;
        }
}

// A body moved by code while only other layers were asked about is hit where it went.
TEST_F(PhysicsTest, ARayFindsABodyMovedWhileOtherLayersWereAskedAbout) {
    MakeGround();
    Ball ball = MakeBall(Vec3(0, 2, 0), "Player");
    // Keeps the ball at y = 2 through the step between the two rounds, so both expect the same
    // hit.
    ball.body->useGravity = false;
    Steps(1);
    ball.object->SetPosition(Vec3(4, 2, 0));
    // A ray through the ball's new place that asks only for the street. It must not count the
    // ball's move as dealt with.
    ASSERT_TRUE(physics().Raycast(Vec3(4, 5, 0), Vec3(0, -1, 0), 10, GetMask({"Environment"})).has_value());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "before the step" : "after the step");
        const auto hit = physics().Raycast(Vec3(4, 5, 0), Vec3(0, -1, 0), 10, GetMask({"Player"}));
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider, ball.collider);
        // The top of the ball: its centre at 2 plus the radius of 0.5.
        EXPECT_NEAR(hit->point.y, 2.5f, 1e-2f);
        // Asked about together with the street's boxes, the body above them answers first.
        const auto first = physics().Raycast(Vec3(4, 5, 0), Vec3(0, -1, 0), 10, GetMask({"Player", "Environment"}));
        ASSERT_TRUE(first.has_value());
        EXPECT_EQ(first->collider, ball.collider);
        // Nothing may be left behind at x = 0, where the ball was before.
        EXPECT_FALSE(physics().Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10, GetMask({"Player"})).has_value());
        Steps(1);
    }
}

// How often the game asks, and about what, must never change how bodies move:
// the same heap of boxes and balls tumbling onto the street, with and without
// queries between and within frames, ends bit for bit the same.
TEST(PhysicsQueriesTest, AskingNeverChangesHowBodiesMove) {
    // Builds the heap, runs it for 240 frames and returns where the pieces ended. The only
    // difference between the two runs is whether queries are made.
    auto run = [](bool ask) {
        // An engine of its own for each run, so the second starts with nothing left over from the
        // first.
        Engine engine(PULP_ASSETS_DIR);
        engine.NewScene("heap");
        Scene& scene = *engine.scene();
        PhysicsWorld& physics = scene.System<PhysicsWorld>();
        Object* ground = scene.CreateObject("Ground");
        ground->SetLayer(NameToLayer("Environment"));
        ground->SetPosition(Vec3(0, -0.5f, 0));
        ground->AddComponent<BoxCollider>()->size = Vec3(30, 1, 30);
        std::vector<Object*> pieces;
        for (int i = 0; i < 16; ++i) {
            Object* o = scene.CreateObject("Piece");
            o->SetLayer(NameToLayer("Default"));
            // A loose heap, each piece a little off the one under it, so that they tumble into each other.
            o->SetPosition(Vec3(0.23f * (i % 4) - 0.3f, 0.6f + 0.9f * (i / 4) + 0.1f * i, 0.17f * (i % 3)));
            // Places and turns depend on i alone, so both runs begin with the same numbers to the
            // last bit.
            o->SetRotation(QuatFromEuler(Vec3(7.0f * i, 13.0f * i, 3.0f * i)));
            o->AddComponent<Rigidbody>();
            if (i % 2)
                o->AddComponent<SphereCollider>()->radius = 0.35f;
            else
                o->AddComponent<BoxCollider>()->size = Vec3(0.7f, 0.5f, 0.6f);
            pieces.push_back(o);
        }
        for (int frame = 0; frame < 240; ++frame) {
            // Made in both runs. With queries on, the world notices the move through a query
            // before the step does, which is where the two could come apart.
            if (frame == 90) pieces[3]->SetPosition(Vec3(0.4f, 3.0f, 0.2f));  // a move by code mid-fall
            if (ask) {
                // Mixes queries over all layers with rays at the street only, since the world may
                // bring different parts of itself up to date for each.
                for (int k = 0; k < 3; ++k) {
                    physics.OverlapBox(Vec3(0.2f * k, 0.5f, 0), Vec3(0.6f), kAllLayers);
                    physics.Raycast(Vec3(0.3f * k, 5, 0.1f), Vec3(0, -1, 0), 10, kAllLayers);
                    physics.Raycast(Vec3(0.3f * k, 5, 0.1f), Vec3(0, -1, 0), 10, GetMask({"Environment"}));
                }
            }
            engine.Frame(engine.time().fixedDeltaTime);
        }
        // Seven numbers for each piece, three of position and four of rotation. The message at the
        // end takes piece and value back out of the index with / 7 and % 7.
        std::vector<float> where;
        for (Object* o : pieces) {
            const Vec3 p = o->position();
            const Quat q = o->rotation();
            where.insert(where.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return where;
    };
    const std::vector<float> quiet = run(false);
    const std::vector<float> asked = run(true);
    ASSERT_EQ(quiet.size(), asked.size());
    // Exact equality with no tolerance: a tiny difference in a tumbling heap grows with each
    // collision.
    for (std::size_t i = 0; i < quiet.size(); ++i) EXPECT_EQ(quiet[i], asked[i]) << "piece " << i / 7 << ", value " << i % 7;
}

// Overlap queries answer shape by shape without Bullet's general convex test:
// they must agree with that test on boxes, spheres and capsules turned every
// way, alone and as parts of a body, near and far. Cases within a couple of
// millimetres of touching are left out, where the general test is itself approximate.
TEST_F(PhysicsTest, OverlapBoxAgreesWithBulletsGeneralTestOnEveryShapeTurnedAnyWay) {
    // A fixed seed, so a failing query number can be run again. One more draw anywhere shifts all
    // the values after it.
    std::mt19937 random(11);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
    auto turn = [&] { return QuatFromEuler(Vec3(uniform(0, 360), uniform(0, 360), uniform(0, 360))); };
    struct Made {
        Collider* collider;
        // Bullet's collision objects only point to their shape, so it has to be owned here for as
        // long as the comparisons run.
        std::unique_ptr<btCollisionShape> shape;  // the same shape made by hand
    };
    std::vector<Made> made;
    // Adds a collider with random measures and, from the same numbers, the Bullet shape it is
    // compared with. Kind 0 is a box, 1 a sphere and anything else a capsule.
    auto addShape = [&](Object* o, int kind) {
        if (kind == 0) {
            auto* c = o->AddComponent<BoxCollider>();
            c->size = Vec3(uniform(0.1f, 1.5f), uniform(0.1f, 1.5f), uniform(0.1f, 1.5f));
            // Bullet's box takes half the size along each axis.
            made.push_back({c, std::make_unique<btBoxShape>(btVector3(c->size.x, c->size.y, c->size.z) * 0.5f)});
        } else if (kind == 1) {
            auto* c = o->AddComponent<SphereCollider>();
            c->radius = uniform(0.05f, 0.8f);
            made.push_back({c, std::make_unique<btSphereShape>(c->radius)});
        } else {
            auto* c = o->AddComponent<CapsuleCollider>();
            c->radius = uniform(0.05f, 0.5f);
            // The height includes both round ends, so it is never less than two radii and the
            // straight part below can't be negative.
            c->height = 2 * c->radius + uniform(0.0f, 1.5f);
            c->direction = static_cast<int>(random() % 3);
            // Bullet's capsules take only the straight part: a radius of 0.3 and a height of 1.8
            // give 1.2.
            const float cylinder = c->height - 2 * c->radius;
            std::unique_ptr<btCollisionShape> shape;
            if (c->direction == 0) shape = std::make_unique<btCapsuleShapeX>(c->radius, cylinder);
            if (c->direction == 1) shape = std::make_unique<btCapsuleShape>(c->radius, cylinder);
            if (c->direction == 2) shape = std::make_unique<btCapsuleShapeZ>(c->radius, cylinder);
            made.push_back({c, std::move(shape)});
        }
    };
    for (int i = 0; i < 24; ++i) {
        Object* o = MakeObject("Shape", "Default", Vec3(uniform(-3, 3), uniform(-3, 3), uniform(-3, 3)));
        o->SetRotation(turn());
        // Goes round the three kinds, which makes eight of each.
        addShape(o, i % 3);
    }
    // A body of two parts: its shape is a compound.
    Object* body = MakeObject("Body", "Default", Vec3(0.5f, 0.2f, -0.4f));
    body->SetRotation(turn());
    body->AddComponent<Rigidbody>()->isKinematic = true;
    for (int part = 0; part < 2; ++part) {
        Object* o = MakeObject("Part", "Default", Vec3(part ? 0.6f : -0.5f, 0.3f, 0.1f), body);
        o->SetLocalRotation(turn());
        // The first part is a box and the second a capsule, each turned on its own inside the
        // turned body.
        addShape(o, part == 0 ? 0 : 2);
    }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    // Nothing is added to this world; it only lends its settings to contactPairTest. The three
    // objects it uses are declared before it and so outlive it.
    btCollisionWorld reference(&dispatcher, &broadphase, &config);
    struct Nearest : btCollisionWorld::ContactResultCallback {
        // Stays this large when no contact point is reported, which then reads as far apart.
        float distance = 1e9f;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            // A pair can report several points. The smallest distance decides, and it is negative
            // where the shapes go into each other.
            distance = std::min(distance, static_cast<float>(cp.getDistance()));
            return 0;
        }
    };
    int compared = 0, met = 0;
    for (int query = 0; query < 600; ++query) {
        const Vec3 center(uniform(-3.5f, 3.5f), uniform(-3.5f, 3.5f), uniform(-3.5f, 3.5f));
        const Vec3 half(uniform(0.05f, 1.0f), uniform(0.05f, 1.0f), uniform(0.05f, 1.0f));
        // Asked without a single step having been made: the query has to take in the new colliders
        // by itself.
        const std::vector<Collider*> found = physics().OverlapBox(center, half, kAllLayers);
        btBoxShape box(btVector3(half.x, half.y, half.z));
        box.setMargin(0.0f);
        btCollisionObject probe;
        probe.setCollisionShape(&box);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(center.x, center.y, center.z)));
        for (const Made& m : made) {
            const Object& o = m.collider->object();
            const Quat q = o.rotation();
            const Vec3 p = o.position();
            btCollisionObject shape;
            shape.setCollisionShape(m.shape.get());
            // Bullet's quaternion takes w last. Position and rotation are the object's own in the
            // world, so the parts of the body come out where their parent put them.
            shape.setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z)));
            Nearest nearest;
            // Also reports points up to 5 cm apart. A near miss thus gets its true positive
            // distance, and the next check can tell it from a touch.
            nearest.m_closestDistanceThreshold = 0.05f;
            reference.contactPairTest(&probe, &shape, nearest);
            // Leaves the pair out of both counts, so they hold only the cases that were really
            // compared.
            if (std::abs(nearest.distance) < 2e-3f) continue;
            const bool expected = nearest.distance < 0;
            const bool got = std::find(found.begin(), found.end(), m.collider) != found.end();
            // Names the collider's kind, its object and the query, which together with the fixed
            // seed is enough to find the case again.
            EXPECT_EQ(got, expected) << m.collider->TypeName() << " of " << o.Path() << ", query " << query;
            ++compared;
            met += expected;
        }
    }
    // The table means something: plenty met and plenty missed.
    EXPECT_GT(met, 300);
    // Of at most 600 * 26 pairs a good number must fall on either side; a query that found
    // everything or nothing could otherwise agree by having little to disagree with.
    EXPECT_GT(compared - met, 300);
}

}  // namespace
}  // namespace pulp::test
