#include "platform/core/Math.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace pulp {

namespace {

constexpr double kPi = std::numbers::pi;

// c[0] + c[1] x + c[2] x^2 + ..., by Horner's rule from the last term.
template <std::size_t N>
double Polynomial(double x, const std::array<double, N>& c) {
    double sum = c[N - 1];
    for (std::size_t i = N - 1; i-- > 0;) sum = sum * x + c[i];
    return sum;
}

// sin and cos of |r| <= pi/4: their Taylor series in -r^2, cut where the next
// term is below 1e-16.
double SinKernel(double r) {
    constexpr std::array<double, 7> kSin{1.0 / 6.0,
                                         1.0 / 120.0,
                                         1.0 / 5040.0,
                                         1.0 / 362880.0,
                                         1.0 / 39916800.0,
                                         1.0 / 6227020800.0,
                                         1.0 / 1307674368000.0};
    const double r2 = r * r;
    return r - r * r2 * Polynomial(-r2, kSin);
}

double CosKernel(double r) {
    constexpr std::array<double, 8> kCos{0.5,
                                         1.0 / 24.0,
                                         1.0 / 720.0,
                                         1.0 / 40320.0,
                                         1.0 / 3628800.0,
                                         1.0 / 479001600.0,
                                         1.0 / 87178291200.0,
                                         1.0 / 20922789888000.0};
    const double r2 = r * r;
    return 1.0 - r2 * Polynomial(-r2, kCos);
}

struct SinCos {
    double sin, cos;
};

// x = k * pi/2 + r with |r| <= pi/4, pi/2 taken in two parts so that k * the
// first is exact for any k a float angle of the game reaches.
SinCos SinCosOf(double x) {
    // Far from zero (no angle of the game is), a turn off first keeps k small.
    if (std::fabs(x) > 1e6) x = std::fmod(x, 2.0 * kPi);
    constexpr double kPio2Hi = 1.57079632673412561417e+00;  // the first 33 bits of pi/2
    constexpr double kPio2Lo = 6.07710050650619224932e-11;  // pi/2 - kPio2Hi
    const double k = std::floor(x * (2.0 / kPi) + 0.5);
    const double r = (x - k * kPio2Hi) - k * kPio2Lo;
    const double s = SinKernel(r), c = CosKernel(r);
    switch (static_cast<std::int64_t>(k) & 3) {
        case 0: return {s, c};
        case 1: return {c, -s};
        case 2: return {-s, -c};
        default: return {-c, s};
    }
}

// atan of 0 <= t <= 1: atan(t) = pi/4 + atan((t - 1) / (t + 1)) brings it
// within tan(pi/8), where the series is cut below 1e-16.
double AtanUnit(double t) {
    double base = 0.0;
    if (t > 0.41421356237309503) {
        base = kPi / 4.0;
        t = (t - 1.0) / (t + 1.0);
    }
    const double t2 = t * t;
    double a = 0.0;
    for (int n = 23; n >= 0; --n) a = a * -t2 + 1.0 / (2 * n + 1);
    return base + t * a;
}

double Atan2Of(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
    const double ay = std::fabs(y), ax = std::fabs(x);
    double a;
    if (ax == 0.0 && ay == 0.0) a = 0.0;
    else if (std::isinf(ax) && std::isinf(ay)) a = kPi / 4.0;
    else if (ax >= ay) a = AtanUnit(ay / ax);
    else a = kPi / 2.0 - AtanUnit(ax / ay);
    if (std::signbit(x)) a = kPi - a;
    return std::copysign(a, y);
}

// sqrt(1 - x*x), the side a sine or cosine of x leaves.
double Other(double x) { return std::sqrt((1.0 - x) * (1.0 + x)); }

}  // namespace

float Sin(float radians) {
    if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
    if (radians == 0.0f) return radians;  // the sign of zero, as the C library keeps it
    return static_cast<float>(SinCosOf(radians).sin);
}

float Cos(float radians) {
    if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(SinCosOf(radians).cos);
}

float Tan(float radians) {
    if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
    if (radians == 0.0f) return radians;
    const SinCos sc = SinCosOf(radians);
    return static_cast<float>(sc.sin / sc.cos);
}

float Atan2(float y, float x) { return static_cast<float>(Atan2Of(y, x)); }

float Asin(float x) {
    if (!(std::fabs(x) <= 1.0f)) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(Atan2Of(x, Other(x)));
}

float Acos(float x) {
    if (!(std::fabs(x) <= 1.0f)) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(Atan2Of(Other(x), x));
}

Quat AngleAxis(float radians, const Vec3& axis) {
    const float half = radians * 0.5f;
    return Quat(Cos(half), axis * Sin(half));
}

Quat Slerp(const Quat& from, const Quat& to, float t) {
    Quat z = to;
    float cosTheta = glm::dot(from, to);
    // The short way round.
    if (cosTheta < 0.0f) {
        z = -to;
        cosTheta = -cosTheta;
    }
    // Nearly the same rotation: sin(angle) would divide by almost nothing.
    if (cosTheta > 1.0f - std::numeric_limits<float>::epsilon())
        return Quat(glm::mix(from.w, z.w, t), glm::mix(from.x, z.x, t), glm::mix(from.y, z.y, t),
                    glm::mix(from.z, z.z, t));
    const float angle = Acos(cosTheta);
    return (Sin((1.0f - t) * angle) * from + Sin(t * angle) * z) / Sin(angle);
}

Mat4 Perspective(float fovYRadians, float aspect, float nearPlane, float farPlane) {
    // Right-handed, depth to -1..1: OpenGL's clip space.
    const float tanHalf = Tan(fovYRadians / 2.0f);
    Mat4 m(0.0f);
    m[0][0] = 1.0f / (aspect * tanHalf);
    m[1][1] = 1.0f / tanHalf;
    m[2][2] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    m[2][3] = -1.0f;
    m[3][2] = -(2.0f * farPlane * nearPlane) / (farPlane - nearPlane);
    return m;
}

Quat QuatFromEuler(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = AngleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = AngleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = AngleAxis(r.z, Vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 359.9995f) d = 0.0f;
    return d;
}
}  // namespace

Vec3 EulerFromQuat(const Quat& q) {
    // Inverse of qy * qx * qz: read the rotation matrix of that order.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = Asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = Atan2(m[2][0], m[2][2]);
        z = Atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        y = Atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace pulp
