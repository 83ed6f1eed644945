/*
 * Clamps, interpolates and compares single numbers without keeping any state.
 */
#include "engine/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Mathf::Clamp(float value, float min, float max) {
    // With this argument order NaN comes out as max, and min wins if the bounds are crossed.
    return std::max(min, std::min(max, value));
}

int Mathf::Clamp(int value, int min, int max) {
    return std::max(min, std::min(max, value));
}

float Mathf::Clamp01(float value) {
    return Clamp(value, 0.0F, 1.0F);
}

float Mathf::Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

float Mathf::LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float Mathf::InverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0.0F;
    }
    // Reversed ends work too: from 20 to 10, the value 15 gives -5 / -10 = 0.5.
    return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float Mathf::Sign(float value) {
    return value >= 0.0F ? 1.0F : -1.0F;
}

bool Mathf::Approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    // The tolerance is relative, with a floor of 0.000008 for values up to 8.
    return std::fabs(b - a) < std::max(1e-6F * scale, 1e-6F * 8.0F);
}

}  // namespace engine
