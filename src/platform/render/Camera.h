#pragma once
// A perspective camera. It looks along its object's +z with its +x to the
// right of the screen and +y up, so the street camera standing off along +x
// with a yaw of -90 shows +z to the right. Its matrices and frustum planes
// are plain math and exist in headless runs too: the stage bounds use them.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/TickPose.h"

namespace pulp {

// n·x + d = 0 on the plane; n is unit length and points into the frustum.
struct Plane {
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
    float GetDistanceToPoint(const Vec3& p) const { return glm::dot(normal, p) + distance; }
};

enum FrustumSide { kFrustumLeft = 0, kFrustumRight, kFrustumBottom, kFrustumTop, kFrustumNear, kFrustumFar };

class Camera : public Component {
    PULP_COMPONENT(Camera)
public:
    void VisitFields(FieldVisitor& v) override {
        v("fieldOfView", fieldOfView);
        v("nearClipPlane", nearClipPlane);
        v("farClipPlane", farClipPlane);
        v("main", main);
        v("aspect", aspect);
    }
    void OnCreate() override;
    void OnDestroy() override;

    // The first active camera flagged main; else the first active camera; else null.
    static Camera* Main(const Scene& scene);

    Mat4 ViewMatrix() const;        // world to view (OpenGL view space: looking down -z)
    // The camera's place and turn in the world, without scale: what a view is made from.
    Mat4 RigidToWorld() const;
    // The view drawn `alpha` of the way from the tick before `tick` to it.
    Mat4 DrawViewMatrix(std::int64_t tick, float alpha) const;
    Mat4 ProjectionMatrix() const;  // view to clip, depth -1..1
    Mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }
    // World-space planes in the order left, right, bottom, top, near, far.
    std::array<Plane, 6> FrustumPlanes() const;
    // Viewport coordinates of a world point: x, y in 0..1 from the bottom left, z the distance ahead.
    Vec3 WorldToViewportPoint(const Vec3& world) const;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 200.0f;
    bool main = true;
    float aspect = 16.0f / 9.0f;  // width / height; the window writes its own each frame
    TickPose tickPose;            // the rig's world transform at the last two ticks
};

// Planes of any view-projection matrix (rows combined and normalised).
std::array<Plane, 6> FrustumPlanesOf(const Mat4& viewProjection);

}  // namespace pulp
