#pragma once

#include "game/core/singleton_behaviour.h"

// The user's sound and vibration switches, held in memory for the players that read them often.
// Whoever changes a switch writes both the stored value and the field here.
class GameSettings final : public SingletonBehaviour<GameSettings> {
public:
    bool SoundEnabled = true;
    bool VibrationEnabled = true;

private:
    void SingletonAwake() override;
};
