/*
 * Checks which haptic requests come out of the vibration calls as the platform, the settings
 * switch and game time change. Requests are read back from a recorded list, so a test acts, steps
 * the runtime and then counts. The platform, that list and the throttle times are static state and
 * are reset before each test. Single pulses are static calls, while repeated ones run as a routine
 * on a runner object and need further steps to go on.
 */
#include "game/services/vibration_mgr.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/application.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "game/core/game_settings.h"

namespace {

using engine::HapticPreset;
using engine::HapticRequest;
using engine::Haptics;

class VibrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Install(store.get());
        engine::Application::Reset();
        // Single pulses are silent on Android, so the tests start from a platform that lets them
        // through. This follows the reset so that the choice stands.
        engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
        Haptics::Reset();
        // Without this, a throttle time left by an earlier test with its own runtime could hold
        // back the first pulse here.
        VibrationMgr::ResetThrottles();
        settings = rt.ActiveScene().CreateObject("Settings")->AddComponent<GameSettings>();
        runner = rt.ActiveScene().CreateObject("Runner")->AddComponent<VibrationMgr>();
    }
    void TearDown() override {
        Haptics::Reset();
        engine::Application::Reset();
        engine::Prefs::Install(nullptr);
    }
    void Advance(float seconds, float dt = 0.01f) {
        // Rounding gives the intended number of steps even when the float division falls just
        // short of it.
        for (int i = 0; i < int(std::lround(seconds / dt)); ++i) rt.Step(dt);
    }
    static size_t Pulses() { return Haptics::Requests().size(); }

    std::unique_ptr<engine::PrefStore> store =
        engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
    engine::Runtime rt;
    GameSettings* settings = nullptr;
    VibrationMgr* runner = nullptr;
};

TEST_F(VibrationTest, ThrottlesLetOnePulseThroughPerWindow) {
    struct Case {
        void (*call)();
        float gap;
        size_t pulses;
        float intensity;
    };
    // The gaps lie on either side of each window, which ends between 0.10 and 0.14 s for the light
    // pulse and between 0.15 and 0.21 s for the medium one. Inside the window the second call is
    // dropped, beyond it both count.
    const Case cases[] = {
        {VibrationMgr::VibrateTransientLightThrottle, 0.10f, 1, 0.3f},
        {VibrationMgr::VibrateTransientLightThrottle, 0.14f, 2, 0.3f},
        {VibrationMgr::VibrateTransientMediumThrottle, 0.15f, 1, 0.5f},
        {VibrationMgr::VibrateTransientMediumThrottle, 0.21f, 2, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        // A full second lets the previous case's window run out before the first call.
        Advance(1.0f);
        Haptics::ClearRequests();
        c.call();
        Advance(c.gap);
        c.call();
        ASSERT_EQ(Pulses(), c.pulses);
        EXPECT_EQ(Haptics::Requests()[0].kind, HapticRequest::Kind::Transient);
        EXPECT_FLOAT_EQ(Haptics::Requests()[0].intensity, c.intensity);
        EXPECT_FLOAT_EQ(Haptics::Requests()[0].sharpness, c.intensity);
    }
}

TEST_F(VibrationTest, ThrottleAdvancesEvenWhenThePulseIsSuppressed) {
    Advance(1.0f);
    settings->VibrationEnabled = false;
    VibrationMgr::VibrateTransientLightThrottle();
    settings->VibrationEnabled = true;
    Advance(0.05f);
    // This call comes 0.05 s after the suppressed one and is dropped as well, because that one
    // already opened the window. If only real pulses did so, one request would be counted here.
    VibrationMgr::VibrateTransientLightThrottle();
    EXPECT_EQ(Pulses(), 0u);
}

TEST_F(VibrationTest, TypesMapToPresetsAndUnknownValuesFail) {
    // The values 12 and -1 lie outside the run from 0 to 7 and end up as Failure, like 3. Each
    // value still makes one request, even 7, whose preset is None.
    const std::pair<int, HapticPreset> cases[] = {
        {0, HapticPreset::Selection},   {1, HapticPreset::Success},     {2, HapticPreset::Warning},
        {3, HapticPreset::Failure},     {4, HapticPreset::LightImpact}, {5, HapticPreset::MediumImpact},
        {6, HapticPreset::HeavyImpact}, {7, HapticPreset::None},        {12, HapticPreset::Failure},
        {-1, HapticPreset::Failure},
    };
    for (auto [value, preset] : cases) {
        SCOPED_TRACE(value);
        Haptics::ClearRequests();
        VibrationMgr::Vibrate(VibrationType(value));
        ASSERT_EQ(Pulses(), 1u);
        EXPECT_EQ(Haptics::Requests()[0].preset, preset);
    }
}

TEST_F(VibrationTest, AndroidAndTheSwitchSilenceSinglePulses) {
    settings->VibrationEnabled = false;
    VibrationMgr::Vibrate(VibrationType::HeavyImpact);
    VibrationMgr::VibrateTransient(0.3f, 0.3f);
    // The switch goes back on before the platform changes, so each cause of silence is tested
    // alone.
    settings->VibrationEnabled = true;
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    VibrationMgr::Vibrate(VibrationType::HeavyImpact);
    VibrationMgr::VibrateTransient(0.3f, 0.3f);
    EXPECT_EQ(Pulses(), 0u);
}

TEST_F(VibrationTest, RepeatedPulseChecksTheSwitchOnlyAtItsStartAndRunsOnAndroid) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    // Three pulses, 0.2 s apart, after a delay of 0.1 s: they fall due at about 0.1, 0.3 and 0.5
    // s, so one has come after 0.15 s and all three by the end of the next second.
    runner->StartRoutine(VibrationMgr::VibrateContinously(VibrationType::HeavyImpact, 3, 0.2f, 0.1f));
    EXPECT_EQ(Pulses(), 0u) << "the initial delay comes first";
    settings->VibrationEnabled = false;  // too late to stop it
    Advance(0.15f);
    EXPECT_EQ(Pulses(), 1u);
    Advance(1.0f);
    ASSERT_EQ(Pulses(), 3u);
    for (const HapticRequest& r : Haptics::Requests()) EXPECT_EQ(r.preset, HapticPreset::HeavyImpact);

    Haptics::ClearRequests();
    // The switch is still off from above, and with no delay the routine meets it straight away.
    runner->StartRoutine(VibrationMgr::VibrateContinously(VibrationType::HeavyImpact, 3, 0.2f, 0));
    Advance(1.0f);
    EXPECT_EQ(Pulses(), 0u) << "switched off at the start";
}

TEST_F(VibrationTest, RepeatedPulseEndsWithItsRunner) {
    runner->StartRoutine(VibrationMgr::VibrateContinously(VibrationType::LightImpact, 5, 0.2f, 0));
    Advance(0.05f);
    EXPECT_EQ(Pulses(), 1u);
    // The first of five pulses has come by now. Deactivating the object ends the routine, so the
    // other four, due within the next 0.8 s, do not follow.
    runner->gameObject().SetActive(false);
    Advance(1.0f);
    EXPECT_EQ(Pulses(), 1u);
}

}  // namespace
