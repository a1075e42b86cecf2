/*
 * Registers a shape with its scene's render world and works out the matrix, stretch and bounds it
 * is drawn with. `ShapeToWorld` and `CapsuleStretch` must agree on a capsule's diameter, since one
 * scales the sphere that the other pulls apart.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/render/RenderSettings.h"

namespace pulp {

void MeshRenderer::OnCreate() { RenderWorld::Of(scene()).Add(this); }

void MeshRenderer::OnDestroy() {
    if (auto* world = scene().FindSystem<RenderWorld>()) world->Remove(this);
}

Mat4 MeshRenderer::ShapeToWorld() const {
    Vec3 s = size;
    if (mesh == MeshKind::Capsule) s.y = std::min(size.x, size.z);  // the ends stay round
    if (mesh == MeshKind::Plane || mesh == MeshKind::Disc) s.y = 1.0f;
    return glm::scale(glm::translate(object().localToWorld(), offset), s);
}

float MeshRenderer::CapsuleStretch() const {
    if (mesh != MeshKind::Capsule) return 0.0f;
    const float diameter = std::min(size.x, size.z);
    // Guards the division below. A size of (0.5, 2, 0.5) gives (2 - 0.5) * 0.5 / 0.5 = 1.5.
    if (diameter <= 0.0f) return 0.0f;
    // Half the straight part, in units of the diameter (the unit sphere's scale).
    return std::max(size.y - diameter, 0.0f) * 0.5f / diameter;
}

Vec4 MeshRenderer::WorldBounds() const {
    const Mat4 m = object().localToWorld();
    const float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
    const Vec3 centre = Vec3(m * Vec4(offset, 1.0f));
    // Half the diagonal of `size`, under the largest axis scale.
    return Vec4(centre, 0.5f * glm::length(size) * scale);
}

PULP_REGISTER_COMPONENT(MeshRenderer);

}  // namespace pulp
