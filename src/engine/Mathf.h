#pragma once

namespace engine {

// Scalar helpers shared by the value types and the game.
class Mathf final {
  public:
    Mathf() = delete;

    static constexpr float kPi = 3.14159265358979323846F;
    static constexpr float kDeg2Rad = kPi / 180.0F;
    static constexpr float kRad2Deg = 180.0F / kPi;

    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);
    // Interpolates with t clamped to [0, 1].
    static float Lerp(float a, float b, float t);
    static float LerpUnclamped(float a, float b, float t);
    // Where value lies between a and b, clamped to [0, 1]; 0 when a equals b.
    static float InverseLerp(float a, float b, float value);
    // Moves current towards target by at most maxDelta without overshooting.
    static float MoveTowards(float current, float target, float maxDelta);
    // +1 for zero and positive values, -1 otherwise.
    static float Sign(float value);
    static bool Approximately(float a, float b);
};

}  // namespace engine
