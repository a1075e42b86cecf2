#pragma once
// Math types of the engine. Angles given to the engine API are in degrees.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace pulp {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

// Euler angles in degrees, applied z first, then x, then y (yaw last), so that a
// yaw-only rotation turns +z towards +x.
Quat QuatFromEuler(const Vec3& degrees);
Vec3 EulerFromQuat(const Quat& rotation);

}  // namespace pulp
