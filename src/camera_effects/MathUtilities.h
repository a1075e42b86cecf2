/*
 * Blends between two values along stateless curves that clamp the eased factor, so results stay
 * between start and end; plain Lerp does not clamp.
 */
#pragma once
// Easing helpers used by blink rates and fades.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Math.h"

struct MathUtilities {
    static float Lerp(float a, float b, float k) { return a + (b - a) * k; }
    static float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
    // Eases in.
    static float Coserp(float start, float end, float value) {
        // Halfway, the factor is 1 - cos(45 degrees) = 0.29, so 15 to 35 gives about 20.9.
        return Lerp(start, end, Clamp01(1.0f - pulp::Cos(value * std::numbers::pi_v<float> * 0.5f)));
    }
    // Eases out.
    static float Sinerp(float start, float end, float value) {
        return Lerp(start, end, Clamp01(pulp::Sin(value * std::numbers::pi_v<float> * 0.5f)));
    }
    // Smooth step.
    static float CoSinLerp(float start, float end, float value) {
        return Lerp(start, end, Clamp01(value * value * (3.0f - 2.0f * value)));
    }
};
