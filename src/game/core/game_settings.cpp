/*
 * Copies the stored switches into memory once, at creation; a later store write alone leaves these
 * fields unchanged.
 */
#include "game/core/game_settings.h"

#include "game/core/storage.h"

void GameSettings::SingletonAwake() {
    SoundEnabled = Storage::SoundEnabled.Get();
    VibrationEnabled = Storage::VibrationEnabled.Get();
}

void GameSettings::Describe(engine::Fields<GameSettings>& f) {
    f.Event("SettingsDialogRequested", &GameSettings::SettingsDialogRequested);
}
