/*
 * Blends two captured transforms by splitting each into translation, rotation and scale, since
 * mixing raw matrices would squash a turning shape.
 */
#include "platform/render/TickPose.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace pulp {

Mat4 TickPose::At(std::int64_t tick, float alpha, const Mat4& now) const {
    // Both captures must be from neighbouring ticks: with 7 and 9 held, asking for 9 returns
    // `now`, because the earlier one is not 8.
    if (current_.tick != tick || previous_.tick != tick - 1) return now;
    return InterpolateTransform(previous_.world, current_.world, alpha);
}

namespace {
struct Parts {
    Vec3 translation;
    Vec3 scale;
    Quat rotation;
};

bool Split(const Mat4& m, Parts& out) {
    out.translation = Vec3(m[3]);
    out.scale = Vec3(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
    // A flattened axis has no direction left to divide out, so the caller snaps to `b` instead.
    if (out.scale.x < 1e-6f || out.scale.y < 1e-6f || out.scale.z < 1e-6f) return false;
    glm::mat3 r(Vec3(m[0]) / out.scale.x, Vec3(m[1]) / out.scale.y, Vec3(m[2]) / out.scale.z);
    // A mirrored model: keep the mirror in the scale so the rest is a rotation.
    if (glm::determinant(r) < 0.0f) {
        out.scale.x = -out.scale.x;
        r[0] = -r[0];
    }
    out.rotation = glm::quat_cast(r);
    return true;
}
}  // namespace

Mat4 InterpolateTransform(const Mat4& a, const Mat4& b, float t) {
    Parts pa, pb;
    if (!Split(a, pa) || !Split(b, pb) || (pa.scale.x < 0.0f) != (pb.scale.x < 0.0f)) return b;
    const Quat q = Slerp(pa.rotation, pb.rotation, t);
    Mat4 m = glm::mat4_cast(q);
    const Vec3 s = glm::mix(pa.scale, pb.scale, t);
    // Scaling the columns applies scale before rotation. Shear in either input is not carried
    // over.
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vec4(glm::mix(pa.translation, pb.translation, t), 1.0f);
    return m;
}

}  // namespace pulp
