#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// Steps current toward target by at most maxDelta, landing on target instead of passing it.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

// t is clamped to [0, 1].
inline float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
inline float InverseLerp(float a, float b, float value) {
    if (a == b) return 0;
    return std::clamp((value - a) / (b - a), 0.0f, 1.0f);
}

// Equal within a millionth of the larger magnitude, so the test scales with the numbers compared.
inline bool Approximately(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8);
    return std::abs(b - a) < tolerance;
}

// t wrapped into [0, length) for negative t too; rounding of a tiny negative t can give length.
inline float Repeat(float t, float length) {
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Shortest signed turn in degrees from current to target, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

}  // namespace engine
