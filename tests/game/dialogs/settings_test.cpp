/*
 * Drives the settings dialog through taps and direct calls, then checks the effects outside it:
 * queued sounds, haptic requests, stored preferences, opened links and the on-screen message. The
 * fixture builds an audio manager over a temporary folder holding one generated tone, and swaps
 * the web launcher for a stub. A test calls Open first, because the dialog pointer is null until
 * then. Preferences, haptics and web state are reached through static calls, so tests put back or
 * clear what they change there.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "dialog_fixture.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/test_tone.h"
#include "engine/platform/haptics.h"
#include "engine/platform/web.h"
#include "game/core/tarvex_constants.h"
#include "game/dialogs/settings_dialog.h"
#include "game/services/audio_manager.h"
#include "game/services/vibration_mgr.h"
#include "game/ui/screen_text_animation.h"

namespace fs = std::filesystem;

namespace {

class Settings : public dialog_test::DialogFixture {
protected:
    Settings() {
        fs::create_directories(fxDir / "Sounds" / "FX");
        test_tone::Write(fxDir / "Sounds" / "FX" / "PICK_UP.ogg", 0.2f);
        rt.AddSystem<engine::Audio>(fxDir.string(), false);
        engine::GameObject* g = rt.ActiveScene().CreateObject("Audio");
        auto* source = g->AddComponent<engine::AudioSource>();
        audio = g->AddComponent<AudioManager>();
        audio->fxAudioSource = engine::Ref<engine::AudioSource>(source);
        Frame();
        engine::Web::SetLauncher([](const std::string&) { return true; });
        engine::Web::Reset();
        // The stub just reports success, so a tapped link is recorded without starting a browser.
        engine::Web::SetLauncher([](const std::string&) { return true; });
    }
    ~Settings() override {
        engine::Web::Reset();
        fs::remove_all(fxDir);
    }
    // The cast gives null if another dialog is current, which the first test asserts on before it
    // reads any field. The 1.5 seconds run before a test taps anything.
    SettingsDialog* Open() {
        settings->OpenSettingsDialog();
        dialog = dynamic_cast<SettingsDialog*>(mgr->currentDialog.Get());
        Seconds(1.5f);
        return dialog;
    }
    bool SoundReachesTheSpeaker() {
        const size_t before = audio->Queue().size();
        audio->Play(FxType::PICK_UP);
        // Read before the frame runs, so the answer does not depend on whether that frame empties
        // the queue.
        const bool queued = audio->Queue().size() > before;
        Frame();
        return queued;
    }
    bool VibrationReachesTheMotor() {
        // Requests left by earlier taps or probes would otherwise make this return true with
        // vibration switched off.
        engine::Haptics::ClearRequests();
        VibrationMgr::VibrateTransient(0.5f, 0.5f);
        return !engine::Haptics::Requests().empty();
    }

    // The process id keeps test processes running side by side from deleting each other's folder.
    const fs::path fxDir =
        fs::temp_directory_path() / ("timberhold-settings-fx-" + std::to_string(::getpid()));
    AudioManager* audio = nullptr;
    SettingsDialog* dialog = nullptr;
};

TEST_F(Settings, SwitchesReachSoundAndVibrationAtOnce) {
    Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->soundState.Get(), nullptr);
    ASSERT_NE(dialog->vibrationState.Get(), nullptr);
    EXPECT_EQ(dialog->soundState->Value, "On");
    EXPECT_EQ(dialog->vibrationState->Value, "On");
    EXPECT_NEAR(DimmerAlpha(), 0.0f, 1e-3f) << "the settings leave the screen undimmed";
    EXPECT_TRUE(SoundReachesTheSpeaker());
    EXPECT_TRUE(VibrationReachesTheMotor());
    TapOn(*dialog, "Panel/Switches/Sound Button");
    TapOn(*dialog, "Panel/Switches/Vibration Button");
    EXPECT_FALSE(Storage::SoundEnabled.Get());
    EXPECT_FALSE(Storage::VibrationEnabled.Get());
    EXPECT_FALSE(SoundReachesTheSpeaker());
    EXPECT_FALSE(VibrationReachesTheMotor());
    EXPECT_FLOAT_EQ(dialog->soundIcon->Color.a, 0.2f);
    EXPECT_FLOAT_EQ(dialog->vibrationIcon->Color.a, 0.2f);
    EXPECT_EQ(dialog->soundState->Value, "Off") << "said in words, not only by a dimmed icon";
    EXPECT_EQ(dialog->vibrationState->Value, "Off");
    Seconds(0.3f);
    TapOn(*dialog, "Panel/Switches/Sound Button");
    EXPECT_TRUE(SoundReachesTheSpeaker());
    EXPECT_EQ(dialog->soundIcon->Color, SettingsDialog::ICON_ACTIVE);
    EXPECT_EQ(dialog->soundState->Value, "On");
}

TEST_F(Settings, SwitchesSurviveARestart) {
    const fs::path file =
        fs::temp_directory_path() / ("timberhold-settings-" + std::to_string(::getpid()) + ".db");
    fs::remove(file);
    {
        auto disk = engine::PrefStore::Open(file.string());
        engine::Prefs::Install(disk.get());
        Open();
        // Sound is toggled once and vibration twice, so the file should hold one switch off and
        // one back on. A restart that merely fell back to a single default for both would fail one
        // of the two checks.
        dialog->ToggleSound();
        dialog->ToggleVibration();
        dialog->ToggleVibration();
        // Install takes a raw pointer, so the fixture's store goes back in before the disk store
        // is destroyed at the end of this block.
        engine::Prefs::Install(store.get());
    }
    // The first store is gone by now, so the values below have to come from the file.
    auto again = engine::PrefStore::Open(file.string());
    engine::Prefs::Install(again.get());
    auto* restarted = rt.ActiveScene().CreateObject("Restarted")->AddComponent<GameSettings>();
    (void)restarted;
    EXPECT_FALSE(Storage::SoundEnabled.Get());
    EXPECT_TRUE(Storage::VibrationEnabled.Get());
    engine::Prefs::Install(store.get());
    again.reset();
    // SQLite may leave its -wal and -shm files beside the database; the empty suffix removes the
    // database itself. The store is released first so that nothing holds them open.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
}

TEST_F(Settings, LinksOpenOnlyTheStudiosOwnAddresses) {
    Open();
    for (const char* button : {"Panel/Links/Privacy Button", "Panel/Links/Facebook Button",
                               "Panel/Links/Instagram Button", "Panel/Links/Website Button"}) {
        TapOn(*dialog, button);
        Seconds(0.25f);
    }
    // Listed in the order of the taps above, since comparing vectors checks position as well as
    // content.
    const std::vector<std::string> expected = {std::string(TarvexConstants::TARVEX_PRIVACY_POLICY_URL),
                                               std::string(TarvexConstants::TARVEX_FB_PAGE_URL),
                                               std::string(TarvexConstants::TARVEX_IG_PAGE_URL),
                                               std::string(TarvexConstants::TARVEX_DOWNLOAD_PAGE_URL)};
    EXPECT_EQ(engine::Web::Opened(), expected);
    // With a start position of 0, rfind can match only at the front, so 0 means the address begins
    // with https.
    for (const std::string& url : expected) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
}

TEST_F(Settings, HiddenDeveloperSwitchTogglesAndSaysSo) {
    Open();
    // A stored value of -1 stands for no saved key here. The pairs expect a tap to turn a missing
    // key into 1 and a saved 2 into 0.
    for (const auto& [stored, shown] : {std::pair{-1, 1}, std::pair{2, 0}}) {
        if (stored >= 0)
            engine::Prefs::SetInt("DeveloperModeForcedByUserKey", stored);
        else
            engine::Prefs::DeleteKey("DeveloperModeForcedByUserKey");
        TapOn(*dialog, "Panel/Developer Switch");
        // The -1 default makes a key that was not written fail the check, where a default of 0
        // would pass as switched off.
        EXPECT_EQ(engine::Prefs::GetInt("DeveloperModeForcedByUserKey", -1), shown);
        EXPECT_EQ(ScreenTextAnimation::Instance()->messageText->Value,
                  "DeveloperModeForced set to " + std::to_string(shown));
        Seconds(0.3f);
    }
    engine::Log::SetEnabled(false);
}

}  // namespace
