/*
 * Keeps keyframes sorted by strictly increasing time and interpolates between neighbours. The
 * factories and the list constructor all insert through AddKey, which upholds that order. Evaluate
 * depends on it for its binary search and for a non-zero segment length.
 */
#include "engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    m_keys.reserve(keys.size());
    for (const Keyframe& key : keys) {
        AddKey(key);
    }
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
    if (timeStart == timeEnd) {
        return AnimationCurve{{timeStart, valueStart, 0.0F, 0.0F}};
    }
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) {
        return AnimationCurve{{timeStart, value, 0.0F, 0.0F}};
    }
    // Evaluate treats an infinite tangent as a step, so the value comes back exactly, with no
    // rounding from the cubic.
    constexpr float kStep = std::numeric_limits<float>::infinity();
    return AnimationCurve{{timeStart, value, kStep, kStep}, {timeEnd, value, kStep, kStep}};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
    if (timeStart == timeEnd) {
        return AnimationCurve{{timeStart, valueStart, 0.0F, 0.0F}};
    }
    return AnimationCurve{{timeStart, valueStart, 0.0F, 0.0F}, {timeEnd, valueEnd, 0.0F, 0.0F}};
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) {
        return 0.0F;
    }
    // NaN compares false with everything, so it would slip past both range checks and leave the
    // search below at end().
    if (std::isnan(time)) {
        return time;
    }
    if (time <= m_keys.front().time) {
        return m_keys.front().value;
    }
    if (time >= m_keys.back().time) {
        return m_keys.back().value;
    }

    // time lies strictly inside the keyed range, so there is a key on either side.
    const auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    // The search finds the first key strictly later than time, so a time exactly on an inner key
    // makes that key k0, with s = 0.
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;

    // This must come before the cubic, where an infinite tangent would give infinity or NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) {
        return k0.value;
    }

    // Ease from (0, 0) to (2, 10), read at 0.5: s = 0.25, h01 = 0.15625, result 1.5625.
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0F * s3 - 3.0F * s2 + 1.0F;
    const float h10 = s3 - 2.0F * s2 + s;
    const float h01 = -2.0F * s3 + 3.0F * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per time unit but s runs from 0 to 1, hence the scaling by dt. For a
    // line through the same points the slope 5 becomes 10, and the tangent terms add 0.9375 to
    // give 2.5.
    const float m0 = k0.outTangent * dt;
    const float m1 = k1.inTangent * dt;
    return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // A NaN time would break the ordering that both binary searches need.
    if (!std::isfinite(key.time)) {
        throw std::invalid_argument("Keyframe time must be finite");
    }
    const auto at =
        std::lower_bound(m_keys.begin(), m_keys.end(), key.time,
                         [](const Keyframe& existing, float t) { return existing.time < t; });
    const auto index = static_cast<int>(at - m_keys.begin());
    // Replacing instead of inserting keeps times distinct, so dt in Evaluate is never a difference
    // of equal times.
    if (at != m_keys.end() && at->time == key.time) {
        *at = key;
    } else {
        m_keys.insert(at, key);
    }
    return index;
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) {
        throw std::out_of_range("Keyframe index out of range");
    }
    m_keys.erase(m_keys.begin() + index);
}

float AnimationCurve::FirstTime() const {
    if (m_keys.empty()) {
        throw std::out_of_range("Curve has no keys");
    }
    return m_keys.front().time;
}

float AnimationCurve::LastTime() const {
    if (m_keys.empty()) {
        throw std::out_of_range("Curve has no keys");
    }
    return m_keys.back().time;
}

}  // namespace engine
