#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/core/Object.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/RenderSettings.h"
#include "TestScene.h"

namespace pulp::test {
namespace {

class RenderDataTest : public EngineTest {
protected:
    // A drawn game: particles are only stepped where someone sees them.
    RenderDataTest() { engine.SetDrawHook([](Scene&) {}); }
    Object* Make(const char* path) { return scene().Instantiate(path, Vec3(0), kIdentityRotation); }
};

TEST_F(RenderDataTest, RenderersNamingAMaterialShareOneAndInlineOnesStandAlone) {
    Object* crates = Make("render/Crates");
    auto* a = crates->Find("A")->GetComponent<MeshRenderer>();
    auto* b = crates->Find("B")->GetComponent<MeshRenderer>();
    auto* c = crates->Find("C")->GetComponent<MeshRenderer>();
    ASSERT_TRUE(a->sharedMaterial());
    EXPECT_EQ(a->sharedMaterial().get(), b->sharedMaterial().get());
    EXPECT_EQ(MaterialName(a->sharedMaterial()), "Brick");
    EXPECT_FLOAT_EQ(a->sharedMaterial()->baseColor.r, 0.6f);
    // A change to the shared material shows on every renderer using it.
    a->sharedMaterial()->baseColor = Vec4(0, 1, 0, 1);
    EXPECT_EQ(b->sharedMaterial()->baseColor, Vec4(0, 1, 0, 1));
    EXPECT_EQ(MaterialName(c->sharedMaterial()), "inline");
    EXPECT_TRUE(c->sharedMaterial()->transparent);
    // Another instance of the template shares the same material too.
    Object* again = Make("render/Crates");
    EXPECT_EQ(again->Find("A")->GetComponent<MeshRenderer>()->sharedMaterial().get(), a->sharedMaterial().get());
    EXPECT_EQ(RenderWorld::Of(scene()).renderers().size(), 6u);
    scene().Destroy(again);
    Frames(1);
    EXPECT_EQ(RenderWorld::Of(scene()).renderers().size(), 3u);
}

TEST_F(RenderDataTest, ShapesFillTheirSizeAndCapsulesKeepRoundEnds) {
    Object* crates = Make("render/Crates");
    crates->SetPosition(Vec3(5, 0, 0));
    auto* box = crates->Find("A")->GetComponent<MeshRenderer>();
    const Mat4 m = box->ShapeToWorld();
    // The unit cube's corner lands at half the size from the object.
    EXPECT_EQ(Vec3(m * Vec4(0.5f, 0.5f, 0.5f, 1)), Vec3(5.5f, 1.0f, 1.5f));
    EXPECT_NEAR(box->WorldBounds().w, 0.5f * std::sqrt(14.0f), 1e-5f);

    auto* capsule = crates->Find("B")->GetComponent<MeshRenderer>();
    // Diameter 0.5, height 2: the ends are half spheres, the straight section 1.5 long.
    const Mat4 cm = capsule->ShapeToWorld();
    const float stretch = capsule->CapsuleStretch();
    const Vec3 top = Vec3(cm * Vec4(0, 0.5f + stretch, 0, 1));
    EXPECT_NEAR(top.y, 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(Vec3(cm[0])), glm::length(Vec3(cm[1])), 1e-5f);
    capsule->size = Vec3(0.5f, 0.3f, 0.5f);  // shorter than wide: a sphere, never inside out
    EXPECT_FLOAT_EQ(capsule->CapsuleStretch(), 0.0f);
}

TEST_F(RenderDataTest, BadRenderContentNamesTheFileAndField) {
    const struct {
        const char* file;
        const char* mentions;
    } cases[] = {
        {"render/bad/BadMesh", "Teapot"},
        {"render/bad/MissingMaterial", "render/NoSuchMaterial"},
        {"render/bad/BadFogMode", "Thick"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            Make(c.file);
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), c.file);
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

TEST_F(RenderDataTest, TheSceneLookComesFromItsFileAndGameCodeCanChangeIt) {
    Object* stage = Make("render/Lit");
    RenderSettings& look = RenderSettings::Of(scene());
    ASSERT_NE(look.sun, nullptr);
    EXPECT_EQ(&look.sun->object(), stage->Find("Sun"));
    EXPECT_FLOAT_EQ(look.sun->intensity, 1.5f);
    EXPECT_TRUE(look.fog);
    EXPECT_EQ(look.fogMode, FogMode::Exponential);
    EXPECT_EQ(look.ambientMode, AmbientMode::Gradient);
    EXPECT_EQ(MaterialName(look.sky), "Brick");
    // The sun shines along its object's forward: 45 degrees down towards +z.
    EXPECT_NEAR(look.sun->direction().y, -std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(look.sun->direction().z, std::sqrt(0.5f), 1e-5f);

    look.fog = false;
    look.ambientLight = Vec4(1, 0, 0, 1);
    EXPECT_FALSE(RenderSettings::Of(scene()).fog);
    EXPECT_EQ(RenderSettings::Of(scene()).ambientLight, Vec4(1, 0, 0, 1));
    // A sun that is destroyed stops being the sun.
    scene().Destroy(stage->Find("Sun"));
    Frames(1);
    EXPECT_EQ(RenderSettings::Of(scene()).sun, nullptr);
}

TEST_F(RenderDataTest, ABurstPlaysEachTimeItsObjectIsSwitchedOn) {
    Object* stage = Make("render/Lit");
    Object* spark = stage->Find("Spark");
    auto* burst = spark->GetComponent<ParticleBurst>();
    EXPECT_FALSE(burst->playing());

    engine.random().Seed(1);
    const float reference = engine.random().Value();
    engine.random().Seed(1);
    spark->SetActive(true);
    ASSERT_EQ(burst->particles().size(), 20u);
    for (const auto& p : burst->particles()) {
        EXPECT_EQ(p.position, Vec3(1, 2, 3));
        EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
    }
    // Effects never draw from the game's seeded generator.
    EXPECT_EQ(engine.random().Value(), reference);

    Frames(6);  // 0.1 s: the sparks fly outwards on game time
    for (const auto& p : burst->particles()) EXPECT_NEAR(glm::distance(p.position, Vec3(1, 2, 3)), 0.2f, 1e-3f);
    engine.SetTimeScale(0.0f);  // a paused game holds its sparks still
    const Vec3 held = burst->particles()[0].position;
    Frames(5);
    EXPECT_EQ(burst->particles()[0].position, held);
    engine.SetTimeScale(1.0f);
    Frames(30);  // past the lifetime
    EXPECT_FALSE(burst->playing());

    // Reused: switched off and on again, it plays anew where the object is now.
    spark->SetActive(false);
    spark->SetPosition(Vec3(0, 1, 0));
    spark->SetActive(true);
    ASSERT_EQ(burst->particles().size(), 20u);
    EXPECT_EQ(burst->particles()[0].position, Vec3(0, 1, 0));
    spark->SetActive(false);
    EXPECT_FALSE(burst->playing());
}

TEST_F(RenderDataTest, ASteadyFlowIsBornAcrossItsBoxAndStaysInTheWorld) {
    // Turned like the street camera: its x runs along the stage (world z).
    Object* o = scene().CreateObject("Weather");
    o->SetLocalEulerAngles({0, -90, 0});
    o->SetActive(false);
    auto* flow = o->AddComponent<ParticleBurst>();
    flow->count = 100;
    flow->rate = 30.0f;
    flow->lifetime = 2.0f;
    flow->lifetimeJitter = 0.0f;
    flow->speed = 0.0f;
    flow->emitBox = {20, 0, 2};
    o->SetActive(true);

    // The burst on activation starts the flow as if it had been running.
    ASSERT_EQ(flow->particles().size(), 100u);
    float oldest = 0.0f, lowZ = 1e9f, highZ = -1e9f, farX = 0.0f;
    for (const auto& p : flow->particles()) {
        oldest = std::max(oldest, p.age);
        lowZ = std::min(lowZ, p.position.z);
        highZ = std::max(highZ, p.position.z);
        farX = std::max(farX, std::abs(p.position.x));
        EXPECT_FLOAT_EQ(p.position.y, 0.0f);
    }
    EXPECT_GT(oldest, 1.0f);
    EXPECT_LT(lowZ, -8.0f);
    EXPECT_GT(highZ, 8.0f);
    EXPECT_LE(farX, 1.0f);

    // Moving the emitter leaves what is in the air where it is; what is born
    // now is born around the new place. Never more alive than `count`.
    o->SetPosition({0, 0, 100});
    Frames(60);
    int left = 0, born = 0;
    for (const auto& p : flow->particles()) {
        if (p.position.z < 50.0f) ++left;
        else ++born;
        EXPECT_LT(p.age, p.lifetime);
    }
    EXPECT_GT(left, 20);
    EXPECT_NEAR(born, 30, 2);
    EXPECT_LE(flow->particles().size(), 100u);
    Frames(120);  // past every first particle's lifetime: only the flow is left
    EXPECT_NEAR(static_cast<int>(flow->particles().size()), 60, 2);
    for (const auto& p : flow->particles()) EXPECT_GT(p.position.z, 50.0f);
}

}  // namespace
}  // namespace pulp::test

namespace pulp::test {
namespace {

// Drawing between ticks: a pose seen at two ticks in a row is blended; a new
// or long-hidden one, or a flip into a mirror, is drawn where it is now.
TEST(TickPoseTest, DrawsBetweenTwoConsecutiveTicksOnly) {
    const Mat4 from = glm::translate(Mat4(1.0f), Vec3(0, 0, 0));
    const Mat4 to = glm::translate(Mat4(1.0f), Vec3(0, 0, 2)) * glm::mat4_cast(QuatFromEuler({0, 90, 0}));
    const Mat4 mirrored = glm::scale(to, Vec3(-1, 1, 1));
    struct Case {
        const char* name;
        std::int64_t firstTick, secondTick, drawTick;
        Mat4 second;
        float alpha;
        Vec3 position;
        float yaw;
    };
    const Case cases[] = {
        {"halfway", 4, 5, 5, to, 0.5f, Vec3(0, 0, 1), 45.0f},
        {"at the older tick", 4, 5, 5, to, 0.0f, Vec3(0, 0, 0), 0.0f},
        {"a gap between the ticks", 2, 5, 5, to, 0.5f, Vec3(0, 0, 7), 0.0f},
        {"drawn after a tick it missed", 4, 5, 6, to, 0.5f, Vec3(0, 0, 7), 0.0f},
    };
    const Mat4 now = glm::translate(Mat4(1.0f), Vec3(0, 0, 7));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TickPose pose;
        pose.Capture(from, c.firstTick);
        pose.Capture(c.second, c.secondTick);
        const Mat4 m = pose.At(c.drawTick, c.alpha, now);
        EXPECT_NEAR(glm::distance(Vec3(m[3]), c.position), 0.0f, 1e-4f);
        const Vec3 forward = glm::normalize(Vec3(m[2]));
        EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), c.yaw, 1e-2f);
    }
    // A mirror on one side only is not blended through a squashed shape.
    EXPECT_EQ(InterpolateTransform(from, mirrored, 0.5f), mirrored);
}

}  // namespace
}  // namespace pulp::test
