#pragma once

#include "engine/core/event.h"

namespace TD {

class Enemy;

// The class-wide events of the battle. The classes that raise them keep their names as their own
// (TowerDefense::WaveWinEvent …).
class BattleEvents {
public:
    // A wave is set up and waits for its start; the towers stand idle.
    static engine::Event<> WavePreparedEvent;
    // The wave's enemies set off.
    static engine::Event<> OnWaveStart;
    // The wave is over, won or lost; the towers stop aiming.
    static engine::Event<> WaveEndEvent;
    // The wave is won; the towers cheer and a key world's bubble shows.
    static engine::Event<> WaveWinEvent;
    // An enemy died or reached the end of the road; the towers drop it as a target.
    static engine::Event<Enemy&> EnemyDiedEvent;
    // A wave lost: the enemies reached the end of the road with no lives left; the dialogs open the
    // level-failed dialog.
    static engine::Event<> WaveFailEvent;
    // A placed tower was tapped and its upgrade panel shows.
    static engine::Event<> TowerSelected;
    // The selected tower was let go.
    static engine::Event<> TowerDeSelected;
    // The selected tower went up a level.
    static engine::Event<> TowerUpgraded;
    // The camera turned to the battlefield; the tower shop and the selection show.
    static engine::Event<> ShowingTDView;
    // The camera turned back to the world.
    static engine::Event<> ShowingNormalView;
    // A tower from the shop is being dragged.
    static engine::Event<> DragginStarted;
    // The drag ended; true when the tower was placed.
    static engine::Event<bool> DragginEnded;
    // A battle chest sank out of sight.
    static engine::Event<> BattleChestDespawned;
};

}  // namespace TD
