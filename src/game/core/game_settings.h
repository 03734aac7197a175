#pragma once

#include "engine/core/type_registry.h"
#include "game/core/singleton_behaviour.h"

// The user's sound and vibration switches, held in memory for the players that read them often.
// Whoever changes a switch writes both the stored value and the field here.
class GameSettings final : public SingletonBehaviour<GameSettings> {
public:
    bool SoundEnabled = true;
    bool VibrationEnabled = true;

    static void Describe(engine::Fields<GameSettings>& f);

    // Bound to the heads-up gear button.
    void OpenSettingsDialog();

private:
    void SingletonAwake() override;
};
