#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Object.h"
#include "platform/render/RenderSettings.h"
#include "platform/core/Scene.h"

namespace pulp {

void Camera::OnCreate() { RenderWorld::Of(scene()).Add(this); }

void Camera::OnDestroy() {
    if (auto* world = scene().FindSystem<RenderWorld>()) world->Remove(this);
}

Camera* Camera::Main(const Scene& scene) {
    auto* world = scene.FindSystem<RenderWorld>();
    if (!world) return nullptr;
    Camera* any = nullptr;
    for (Camera* c : world->cameras()) {
        if (!c->isActiveAndEnabled() || c->object().destroyed()) continue;
        if (c->main) return c;
        if (!any) any = c;
    }
    return any;
}

namespace {
// The camera's own frame looks along +z; OpenGL's view space looks down -z,
// so the z axis is flipped after taking the inverse of the rigid transform.
Mat4 ViewOf(const Mat4& rigid) { return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(rigid); }
}  // namespace

Mat4 Camera::ViewMatrix() const { return ViewOf(RigidToWorld()); }

Mat4 Camera::RigidToWorld() const {
    return glm::translate(Mat4(1.0f), object().position()) * glm::mat4_cast(object().rotation());
}

Mat4 Camera::DrawViewMatrix(std::int64_t tick, float alpha) const {
    return ViewOf(tickPose.At(tick, alpha, RigidToWorld()));
}

Mat4 Camera::ProjectionMatrix() const {
    const float a = aspect > 0.0f ? aspect : 1.0f;
    return Perspective(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

std::array<Plane, 6> FrustumPlanesOf(const Mat4& m) {
    // Gribb and Hartmann: each plane is the last row of the matrix plus or minus another row.
    auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const Vec4 w = row(3);
    const std::array<Vec4, 6> raw{w + row(0), w - row(0), w + row(1), w - row(1), w + row(2), w - row(2)};
    std::array<Plane, 6> planes;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const float len = glm::length(Vec3(raw[i]));
        planes[i].normal = Vec3(raw[i]) / len;
        planes[i].distance = raw[i].w / len;
    }
    return planes;
}

std::array<Plane, 6> Camera::FrustumPlanes() const { return FrustumPlanesOf(ViewProjection()); }

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec4 view = ViewMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = ProjectionMatrix() * view;
    const Vec3 ndc = Vec3(clip) / clip.w;
    return Vec3(ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -view.z);
}

PULP_REGISTER_COMPONENT(Camera);

}  // namespace pulp
