#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "TestScene.h"

namespace pulp::test {
namespace {

class CameraTest : public EngineTest {
protected:
    Camera* MakeCamera(const Vec3& position, const Vec3& euler, float fov, float aspect, float near = 0.3f,
                       float far = 200.0f, const char* name = "Cam") {
        Object* o = scene().CreateObject(name);
        o->SetPosition(position);
        o->SetEulerAngles(euler);
        auto* c = o->AddComponent<Camera>();
        c->fieldOfView = fov;
        c->aspect = aspect;
        c->nearClipPlane = near;
        c->farClipPlane = far;
        return c;
    }
};

// A camera at the origin looking along +z with a 90 degree view on a square
// screen: every side plane goes through the origin at 45 degrees.
TEST_F(CameraTest, PlanesOfAKnownCameraComeInOrderWithUnitNormalsPointingInside) {
    Camera* cam = MakeCamera(Vec3(0), Vec3(0), 90.0f, 1.0f, 1.0f, 10.0f);
    const auto planes = cam->FrustumPlanes();
    const float h = std::sqrt(0.5f);
    const struct {
        const char* side;
        Vec3 normal;
        float distance;
    } expected[] = {
        {"left", {h, 0, h}, 0.0f},  {"right", {-h, 0, h}, 0.0f}, {"bottom", {0, h, h}, 0.0f},
        {"top", {0, -h, h}, 0.0f},  {"near", {0, 0, 1}, -1.0f},  {"far", {0, 0, -1}, 10.0f},
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(expected[i].side);
        EXPECT_NEAR(glm::length(planes[i].normal), 1.0f, 1e-5f);
        EXPECT_NEAR(planes[i].normal.x, expected[i].normal.x, 1e-4f);
        EXPECT_NEAR(planes[i].normal.y, expected[i].normal.y, 1e-4f);
        EXPECT_NEAR(planes[i].normal.z, expected[i].normal.z, 1e-4f);
        EXPECT_NEAR(planes[i].distance, expected[i].distance, 1e-3f);
    }
}

// The street camera: off to the side along +x, turned to look back across the
// stage, so the left plane bounds the stage at -z and the right one at +z.
TEST_F(CameraTest, StreetCameraPointsFallOutsideExactlyTheRightPlanes) {
    Camera* cam = MakeCamera(Vec3(12, 3, 0), Vec3(0, -90, 0), 40.0f, 16.0f / 9.0f);
    const auto planes = cam->FrustumPlanes();
    const struct {
        const char* what;
        Vec3 point;
        int outside;  // the one plane it is outside of, -1 inside all
    } cases[] = {
        {"on the stage in view", {0, 3, 0}, -1},
        {"far along -z", {0, 3, -40}, kFrustumLeft},
        {"far along +z", {0, 3, 40}, kFrustumRight},
        {"deep below the street", {0, -30, 0}, kFrustumBottom},
        {"high above", {0, 30, 0}, kFrustumTop},
        {"between camera and near plane", {11.9f, 3, 0}, kFrustumNear},
        {"beyond the far plane", {-250, 3, 0}, kFrustumFar},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 6; ++i) {
            const float d = planes[i].GetDistanceToPoint(c.point);
            if (i == c.outside)
                EXPECT_LT(d, 0.0f) << "plane " << i;
            else
                EXPECT_GT(d, 0.0f) << "plane " << i;
        }
    }
}

TEST_F(CameraTest, PlusZIsRightOnScreenForTheStreetCamera) {
    Camera* cam = MakeCamera(Vec3(12, 3, 0), Vec3(6.3f, -90, 0), 40.0f, 16.0f / 9.0f);
    const Vec3 ahead = cam->WorldToViewportPoint(Vec3(0, 3 - 12 * std::tan(glm::radians(6.3f)), 0));
    EXPECT_NEAR(ahead.x, 0.5f, 1e-4f);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-3f);
    EXPECT_NEAR(ahead.z, 12.0f / std::cos(glm::radians(6.3f)), 1e-3f);
    EXPECT_GT(cam->WorldToViewportPoint(Vec3(0, 1, 2)).x, 0.5f);
    EXPECT_LT(cam->WorldToViewportPoint(Vec3(0, 1, -2)).x, 0.5f);
    EXPECT_GT(cam->WorldToViewportPoint(Vec3(0, 6, 0)).y, cam->WorldToViewportPoint(Vec3(0, 0, 0)).y);
}

// The level's stage bounds: the z of the nearest point of each side plane to
// the player. They sit symmetrically around a camera centred on the player,
// lie on their planes, and widen with a wider window.
TEST_F(CameraTest, SidePlanesGiveStageBoundsThatFollowTheWindowShape) {
    auto bounds = [](const Camera& cam, const Vec3& p) {
        const auto planes = cam.FrustumPlanes();
        const Plane& l = planes[kFrustumLeft];
        const Plane& r = planes[kFrustumRight];
        return std::pair{p.z - l.normal.z * l.GetDistanceToPoint(p), p.z - r.normal.z * r.GetDistanceToPoint(p)};
    };
    Camera* cam = MakeCamera(Vec3(13, 3, 5), Vec3(6.3f, -90, 0), 40.0f, 16.0f / 9.0f);
    const Vec3 player(0, 0, 5);
    const auto [left, right] = bounds(*cam, player);
    EXPECT_LT(left, player.z);
    EXPECT_GT(right, player.z);
    EXPECT_NEAR(player.z - left, right - player.z, 1e-3f);
    const auto planes = cam->FrustumPlanes();
    const Vec3 onLeft = player - planes[kFrustumLeft].normal * planes[kFrustumLeft].GetDistanceToPoint(player);
    EXPECT_NEAR(planes[kFrustumLeft].GetDistanceToPoint(onLeft), 0.0f, 1e-4f);
    EXPECT_NEAR(onLeft.z, left, 1e-4f);

    cam->aspect = 20.0f / 9.0f;  // a long phone
    const auto [wideLeft, wideRight] = bounds(*cam, player);
    EXPECT_LT(wideLeft, left);
    EXPECT_GT(wideRight, right);
}

TEST_F(CameraTest, MainIsTheActiveCameraFlaggedMainElseAnyActiveOne) {
    EXPECT_EQ(Camera::Main(scene()), nullptr);
    Camera* side = MakeCamera(Vec3(0), Vec3(0), 60, 1, 0.3f, 100, "Side");
    side->main = false;
    EXPECT_EQ(Camera::Main(scene()), side);
    Camera* main = MakeCamera(Vec3(0), Vec3(0), 60, 1, 0.3f, 100, "Main");
    EXPECT_EQ(Camera::Main(scene()), main);
    main->object().SetActive(false);
    EXPECT_EQ(Camera::Main(scene()), side);
    scene().Destroy(&side->object());
    Frames(1);
    EXPECT_EQ(Camera::Main(scene()), nullptr);
}

}  // namespace
}  // namespace pulp::test
