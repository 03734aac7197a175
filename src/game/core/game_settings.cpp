#include "game/core/game_settings.h"

#include "game/core/storage.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/dialogs/settings_dialog.h"

void GameSettings::SingletonAwake() {
    SoundEnabled = Storage::SoundEnabled.Get();
    VibrationEnabled = Storage::VibrationEnabled.Get();
}

void GameSettings::Describe(engine::Fields<GameSettings>& f) {
    f.Op("OpenSettingsDialog", &GameSettings::OpenSettingsDialog);
}

void GameSettings::OpenSettingsDialog() {
    DialogMgr* mgr = DialogMgr::Instance();
    SettingsDialog* dialog = mgr ? mgr->Create<SettingsDialog>() : nullptr;
    if (!dialog) return;
    dialog->Initialize();
    dialog->RequestShow();
}
