#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// A scalar function of time given by keyframes and joined by cubic Hermite segments. Outside the
// keyed range the curve holds its end values; an empty curve reads 0.
class AnimationCurve final {
  public:
    // Tangents are slopes in value units per time unit: inTangent shapes the segment that ends at
    // this key, outTangent the one that starts here. An infinite tangent on either side of a
    // segment turns it into a step that holds the left key's value up to the right key.
    struct Keyframe {
        float time = 0.0F;
        float value = 0.0F;
        float inTangent = 0.0F;
        float outTangent = 0.0F;

        friend bool operator==(const Keyframe&, const Keyframe&) = default;
    };

    AnimationCurve() = default;
    // Keys may come in any order; later keys replace earlier ones at the same time.
    // Throws std::invalid_argument for a key whose time is not finite.
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // A straight line between the two points, held flat outside them. Equal times give a single
    // key at the start point.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // value over [timeStart, timeEnd] (and, being held, everywhere else).
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // Starts and ends with zero slope. Equal times give a single key at the start point.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                    float valueEnd);

    // Value at time; a NaN time gives NaN.
    float Evaluate(float time) const;

    // Inserts key in time order and returns its index; a key already at that exact time is
    // replaced. Throws std::invalid_argument when key.time is not finite.
    int AddKey(const Keyframe& key);
    // Throws std::out_of_range for an index outside [0, Length()).
    void RemoveKey(int index);

    // Sorted by strictly increasing time.
    const std::vector<Keyframe>& Keys() const { return m_keys; }
    int Length() const { return static_cast<int>(m_keys.size()); }
    // Times of the first and last keys; throw std::out_of_range on an empty curve.
    float FirstTime() const;
    float LastTime() const;

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

  private:
    std::vector<Keyframe> m_keys;
};

}  // namespace engine
