/*
 * On waking, prepares a store that has never been played and makes sure helmet 0 is owned; later
 * it toggles the game speed on a key press and can raise the world-loaded events behind a screen
 * cover. The first-launch path goes through Level, which fills its lists and wipes the
 * preferences. The helmet step comes after that path, so the wipe cannot undo the unlock.
 */
#include "game/world/gmgr.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/prefs/prefs.h"
#include "game/core/core_events.h"
#include "game/core/storage.h"
#include "game/ui/screen_load_transition.h"
#include "game/world/level.h"

void GMgr::Describe(engine::Fields<GMgr>& f) {
    f.Field("MainCamera", &GMgr::MainCamera);
    f.Field("BattleCamera", &GMgr::BattleCamera);
    f.Op("LoadLevel", &GMgr::LoadLevel);
}

void GMgr::SingletonAwake() {
    if (IsFirstLaunch()) RunFirstLaunch();
    EnsureFirstHelmet();
}

// Only a store without the flag is new: erasing a played store over a flag it cannot read would
// destroy the player's progress for a fault in one value.
bool GMgr::IsFirstLaunch() {
    const std::string& key = Storage::FirstTimeAppLaunched.propertyName;
    if (!engine::Prefs::HasKey(key)) return true;
    if (!Storage::FirstTimeAppLaunched.Get()) {
        engine::Log::Warning("GMgr: saved {} is not the integer 1; treating the game as launched", key);
        Storage::FirstTimeAppLaunched.Set(true);
    }
    return false;
}

void GMgr::RunFirstLaunch() {
    Level* level = Level::Instance();
    if (!level) {
        // Leave the launch unmarked so the set-up runs once a world is there.
        engine::Log::Error("GMgr: no Level was created before the game manager; first-launch set-up skipped");
        return;
    }
    level->FillData();
    level->ResetPrefs();
    // Set last, because ResetPrefs empties the whole store: a flag written earlier would be lost
    // and the next start would wipe the progress again.
    Storage::FirstTimeAppLaunched.Set(true);
}

void GMgr::EnsureFirstHelmet() {
    Skin& helmet = Storage::SkinHelmet;
    // Helmet 0 is selected only when it is first unlocked, so later starts keep the player's own
    // choice.
    if (helmet.Unlocked.Get(0)) return;
    helmet.Unlocked.Set(0, true);
    helmet.SetSelected(0);
}

void GMgr::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::T)) return;
    engine::Log::Info("Timescale");
    // A scale within 0.01 of 5 counts as fast and goes back to 1; any other, such as 1 or 0, goes
    // to 5.
    const bool fast = std::abs(engine::Time::timeScale() - FAST_TIME_SCALE) < 0.01f;
    engine::Time::SetTimeScale(fast ? 1.0f : FAST_TIME_SCALE);
}

void GMgr::LoadLevel() {
    StartRoutine(LoadLevelRoutine());
}

engine::Routine GMgr::LoadLevelRoutine() {
    ShowScreenLoadTransition();
    co_await engine::WaitForSeconds{0.3f};
    CoreEvents::OnWorldLoaded.Raise();
    CoreEvents::OnAfterWorldLoaded.Raise();
    co_await engine::EndOfFrame{};
    HideScreenLoadTransition();
}

void GMgr::ShowScreenLoadTransition() {
    if (ScreenLoadTransition* cover = ScreenLoadTransition::Instance()) cover->Show();
}
void GMgr::HideScreenLoadTransition() {
    if (ScreenLoadTransition* cover = ScreenLoadTransition::Instance()) cover->Hide();
}
