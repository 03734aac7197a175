#pragma once

#include <cstdint>

namespace engine {

// The clocks of the running frame. Scaled time drives game waits and tweens; unscaled time
// ignores the time scale.
class Time {
public:
    static float time();
    static double timeAsDouble();
    static float deltaTime();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static uint64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
};

struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double fixedAccumulator = 0;
    uint64_t frameCount = 0;
};

}  // namespace engine
