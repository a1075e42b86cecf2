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

// Trigonometry in radians, of the game's own. The C libraries under the native
// and the web builds round sin, cos, tan, atan2, asin and acos differently in
// the last bit, and a bit is enough for the two builds to play different
// games. These work in double with + - * / and sqrt only, which IEEE makes the
// same everywhere, and round once to float. Everything that moves the game
// goes through them (glm's trigonometric helpers included: see below).
float Sin(float radians);
float Cos(float radians);
float Tan(float radians);
float Atan2(float y, float x);
float Asin(float x);
float Acos(float x);

// glm::angleAxis, glm::slerp and glm::perspective, on the functions above.
Quat AngleAxis(float radians, const Vec3& axis);
Quat Slerp(const Quat& from, const Quat& to, float t);
Mat4 Perspective(float fovYRadians, float aspect, float nearPlane, float farPlane);

// Euler angles in degrees, applied z first, then x, then y (yaw last), so that a
// yaw-only rotation turns +z towards +x.
Quat QuatFromEuler(const Vec3& degrees);
Vec3 EulerFromQuat(const Quat& rotation);

}  // namespace pulp
