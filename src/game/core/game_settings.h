#pragma once

#include "engine/core/event.h"
#include "engine/core/type_registry.h"
#include "game/core/core_events.h"
#include "game/core/singleton_behaviour.h"

// The user's sound and vibration switches, held in memory for the players that read them often.
// Whoever changes a switch writes both the stored value and the field here.
class GameSettings final : public SingletonBehaviour<GameSettings> {
public:
    bool SoundEnabled = true;
    bool VibrationEnabled = true;

    // Raised by OpenSettingsDialog; the dialogs, which sit above, open the settings dialog on it.
    static inline engine::Event<>& SettingsDialogRequested = CoreEvents::SettingsDialogRequested;

    static void Describe(engine::Fields<GameSettings>& f);

    void OpenSettingsDialog() { SettingsDialogRequested.Raise(); }

private:
    void SingletonAwake() override;
};
