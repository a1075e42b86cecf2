// The game's own trigonometry: as close to the C library's as a float can
// tell, and the same answers at the edges, so that nothing changes for the
// game but which bits every build agrees on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Math.h"

namespace pulp::test {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Floats apart, counting across zero.
std::int64_t UlpsApart(float a, float b) {
    auto key = [](float f) {
        std::int32_t i;
        std::memcpy(&i, &f, sizeof i);
        return i < 0 ? -static_cast<std::int64_t>(i & 0x7fffffff) : static_cast<std::int64_t>(i);
    };
    return std::llabs(key(a) - key(b));
}

// Within one float of the exact value: the double function, rounded once, is
// the referee (its error is far below a float's step). Near a zero of the
// function the absolute error is what counts.
void ExpectClose(float got, double exact, const char* what, float x) {
    const float want = static_cast<float>(exact);
    if (std::fabs(exact) < 1e-6) {
        EXPECT_NEAR(got, want, 1e-7f) << what << "(" << x << ")";
    } else {
        EXPECT_LE(UlpsApart(got, want), 1) << what << "(" << x << ") = " << got << ", not " << want;
    }
}

TEST(TrigTest, FunctionsAreWithinAFloatOfTheExactValue) {
    // A sweep over the angles the game meets, quadrant edges, and a few far out.
    for (int i = -4000; i <= 4000; ++i) {
        const float x = static_cast<float>(i) * 0.00731f;
        ExpectClose(Sin(x), std::sin(static_cast<double>(x)), "Sin", x);
        ExpectClose(Cos(x), std::cos(static_cast<double>(x)), "Cos", x);
        if (std::fabs(std::cos(static_cast<double>(x))) > 1e-3)
            ExpectClose(Tan(x), std::tan(static_cast<double>(x)), "Tan", x);
    }
    for (const float x : {0.0f, kPi / 4, kPi / 2, kPi, 1.5f * kPi, 2 * kPi, 100.0f, -1234.5f, 98765.0f, 3.0e6f}) {
        ExpectClose(Sin(x), std::sin(static_cast<double>(x)), "Sin", x);
        ExpectClose(Cos(x), std::cos(static_cast<double>(x)), "Cos", x);
    }
    for (int i = -1000; i <= 1000; ++i) {
        const float v = static_cast<float>(i) / 1000.0f;
        ExpectClose(Asin(v), std::asin(static_cast<double>(v)), "Asin", v);
        ExpectClose(Acos(v), std::acos(static_cast<double>(v)), "Acos", v);
    }
    for (int i = 0; i < 72; ++i) {
        const double a = i * (std::numbers::pi / 36.0);
        for (const float r : {1e-3f, 1.0f, 37.5f}) {
            const float y = static_cast<float>(r * std::sin(a)), x = static_cast<float>(r * std::cos(a));
            ExpectClose(Atan2(y, x), std::atan2(static_cast<double>(y), static_cast<double>(x)), "Atan2", y);
        }
    }
}

TEST(TrigTest, EdgesAnswerAsTheCLibraryDoes) {
    const struct {
        float y, x;
    } atan2Cases[] = {{0.0f, 0.0f},  {-0.0f, 0.0f}, {0.0f, -0.0f}, {-0.0f, -0.0f}, {1.0f, 0.0f},  {-1.0f, 0.0f},
                      {0.0f, -1.0f}, {-0.0f, -1.0f}, {kInf, kInf},  {-kInf, -kInf}, {1.0f, kInf},  {1.0f, -kInf},
                      {kInf, 1.0f}};
    for (const auto& c : atan2Cases) {
        const float want = std::atan2(c.y, c.x), got = Atan2(c.y, c.x);
        EXPECT_LE(UlpsApart(got, want), 1) << "Atan2(" << c.y << ", " << c.x << ") = " << got << ", not " << want;
        EXPECT_EQ(std::signbit(got), std::signbit(want)) << "Atan2(" << c.y << ", " << c.x << ")";
    }
    EXPECT_EQ(Sin(0.0f), 0.0f);
    EXPECT_TRUE(std::signbit(Sin(-0.0f))) << "sin keeps the sign of zero";
    EXPECT_TRUE(std::signbit(Tan(-0.0f))) << "and so does tan";
    EXPECT_EQ(Cos(0.0f), 1.0f);
    EXPECT_EQ(Acos(1.0f), 0.0f);
    EXPECT_EQ(Asin(1.0f), static_cast<float>(std::numbers::pi / 2));
    for (const float bad : {kNaN, kInf, -kInf}) {
        EXPECT_TRUE(std::isnan(Sin(bad)));
        EXPECT_TRUE(std::isnan(Cos(bad)));
        EXPECT_TRUE(std::isnan(Tan(bad)));
    }
    for (const float bad : {kNaN, 1.0001f, -1.5f, kInf}) {
        EXPECT_TRUE(std::isnan(Asin(bad))) << bad;
        EXPECT_TRUE(std::isnan(Acos(bad))) << bad;
    }
    EXPECT_TRUE(std::isnan(Atan2(kNaN, 1.0f)));
    EXPECT_TRUE(std::isnan(Atan2(1.0f, kNaN)));
}

// The helpers stand in for glm's: the same rotations and projection.
TEST(TrigTest, RotationsAndProjectionMatchGlm) {
    const Vec3 axis = glm::normalize(Vec3(0.3f, -1.0f, 0.5f));
    for (const float a : {0.0f, 0.4f, -2.0f, kPi, 5.5f}) {
        const Quat mine = AngleAxis(a, axis), theirs = glm::angleAxis(a, axis);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(mine[i], theirs[i], 1e-6f) << "angle " << a;
    }
    const Quat from = QuatFromEuler({10, 20, 30}), to = QuatFromEuler({-80, 200, 5});
    for (const Quat& other : {to, -to, from}) {  // the long way round is turned back; the same rotation mixes
        for (const float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
            const Quat mine = Slerp(from, other, t), theirs = glm::slerp(from, other, t);
            for (int i = 0; i < 4; ++i) EXPECT_NEAR(mine[i], theirs[i], 1e-5f) << "t " << t;
        }
    }
    const Mat4 mine = Perspective(glm::radians(50.0f), 16.0f / 9.0f, 0.3f, 500.0f);
    const Mat4 theirs = glm::perspective(glm::radians(50.0f), 16.0f / 9.0f, 0.3f, 500.0f);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(mine[c][r], theirs[c][r], 1e-5f * std::fabs(theirs[c][r]) + 1e-7f);
}

}  // namespace
}  // namespace pulp::test
