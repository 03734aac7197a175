#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "engine/platform/haptics.h"

enum class VibrationType : int {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7,
};

// Short haptic pulses for game events, subject to the user's vibration switch. Android devices get
// no single pulses (only the repeated one), as the game has always done there.
class VibrationMgr final : public engine::Behaviour {
public:
    static inline float nextLightVibration = 0;
    static inline float nextMediumVibration = 0;

    static void Vibrate(VibrationType type);
    static void VibrateTransient(float intensity, float sharpness);
    static void VibrateTransientLightThrottle();
    static void VibrateTransientMediumThrottle();
    // Run it with StartRoutine on the caller's own component.
    static engine::Routine VibrateContinously(VibrationType type, int count, float delay, float initialDelay);
    static engine::HapticPreset ToType(VibrationType type);

    // Clears the throttles (a new run or test).
    static void ResetThrottles();
};
