/*
 * Holds the single object behind each battle-wide event. Classes such as BattleChest bind
 * references to these, so a listener hears the same raise whichever class it subscribed through.
 */
#include "game/battle/battle_events.h"

namespace TD {

engine::Event<> BattleEvents::WavePreparedEvent;
engine::Event<> BattleEvents::OnWaveStart;
engine::Event<> BattleEvents::WaveEndEvent;
engine::Event<> BattleEvents::WaveWinEvent;
engine::Event<Enemy&> BattleEvents::EnemyDiedEvent;
engine::Event<> BattleEvents::WaveFailEvent;
engine::Event<> BattleEvents::TowerSelected;
engine::Event<> BattleEvents::TowerDeSelected;
engine::Event<> BattleEvents::TowerUpgraded;
engine::Event<> BattleEvents::ShowingTDView;
engine::Event<> BattleEvents::ShowingNormalView;
engine::Event<> BattleEvents::DragginStarted;
engine::Event<bool> BattleEvents::DragginEnded;
engine::Event<> BattleEvents::BattleChestDespawned;

}  // namespace TD
