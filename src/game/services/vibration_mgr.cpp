/*
 * Plays haptic presets and transients after checking the platform and the vibration setting. The
 * throttled methods put a time gate in front of VibrateTransient, and the coroutine repeats a
 * preset with pauses.
 */
#include "game/services/vibration_mgr.h"

#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "game/core/game_settings.h"

namespace {

bool VibrationOn() {
    const GameSettings* s = GameSettings::Instance();
    // Vibration counts as on when there is no settings object.
    return !s || s->VibrationEnabled;
}

bool OnAndroid() {
    return engine::Application::platform() == engine::RuntimePlatform::Android;
}

}  // namespace

engine::HapticPreset VibrationMgr::ToType(VibrationType type) {
    switch (type) {
        case VibrationType::Selection:
            return engine::HapticPreset::Selection;
        case VibrationType::Success:
            return engine::HapticPreset::Success;
        case VibrationType::Warning:
            return engine::HapticPreset::Warning;
        case VibrationType::Failure:
            return engine::HapticPreset::Failure;
        case VibrationType::LightImpact:
            return engine::HapticPreset::LightImpact;
        case VibrationType::MediumImpact:
            return engine::HapticPreset::MediumImpact;
        case VibrationType::HeavyImpact:
            return engine::HapticPreset::HeavyImpact;
        case VibrationType::None:
            return engine::HapticPreset::None;
    }
    // Reached only by a value outside the enum, for instance one cast from an integer.
    return engine::HapticPreset::Failure;
}

void VibrationMgr::Vibrate(VibrationType type) {
    if (!OnAndroid() && VibrationOn()) engine::Haptics::PlayPreset(ToType(type));
}

void VibrationMgr::VibrateTransient(float intensity, float sharpness) {
    if (!OnAndroid() && VibrationOn()) engine::Haptics::PlayTransient(intensity, sharpness);
}

void VibrationMgr::VibrateTransientLightThrottle() {
    const float now = engine::Time::time();
    if (now <= nextLightVibration) return;
    // The gate moves on even if VibrateTransient then plays nothing. After a pulse at 2.00, calls
    // up to 2.13 are dropped.
    nextLightVibration = now + 0.13f;
    VibrateTransient(0.3f, 0.3f);
}

void VibrationMgr::VibrateTransientMediumThrottle() {
    const float now = engine::Time::time();
    if (now <= nextMediumVibration) return;
    // Medium pulses have their own gate, so light and medium ones do not hold each other back.
    nextMediumVibration = now + 0.2f;
    VibrateTransient(0.5f, 0.5f);
}

engine::Routine VibrationMgr::VibrateContinously(VibrationType type, int count, float delay,
                                                 float initialDelay) {
    // The setting is read once, at the start; switching vibration off later does not stop a
    // running series.
    if (!VibrationOn()) co_return;
    co_await engine::WaitForSeconds{initialDelay};
    for (int i = 0; i < count; ++i) {
        engine::Haptics::PlayPreset(ToType(type));
        // The pause also follows the last pulse. With count 3, delay 0.2 and an initial delay of
        // 0.5, pulses come at about 0.5, 0.7 and 0.9, and the routine ends near 1.1.
        co_await engine::WaitForSeconds{delay};
    }
}

// The gates are static and outlive any component. If game time starts again from zero, an old gate
// would block pulses until time caught up with it.
void VibrationMgr::ResetThrottles() {
    nextLightVibration = 0;
    nextMediumVibration = 0;
}
