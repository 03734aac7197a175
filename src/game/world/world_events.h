#pragma once

#include "engine/core/event.h"

// The class-wide events of the world; its progress events are CoreEvents', so the layers below can
// hear them. Level and Arena keep these names as their own (Level::OnWorldAdvanced …).
class WorldEvents {
public:
    // The move to the next world is over and the screen uncovered; the dialogs open the level-completed
    // dialog.
    static engine::Event<> OnWorldAdvanced;
    // Level::StartWaveClicked started the battle's wave.
    static engine::Event<> BattleStarted;
    // The battle's last wave is won: the arena raises it, Level moves on to the next world and the
    // dialogs hear it too.
    static engine::Event<> OnAllWavesEnded;
};
