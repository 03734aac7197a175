/*
 * Enters the battle's components in the engine's type registry, each under its class name without
 * the namespace. Some also pass an ExecutionOrder value; the rest leave that argument to its
 * default. A class derived from another is registered as itself, so the abstract Battlefield base
 * has no entry of its own.
 */
#include "game/battle/battle_types.h"

#include "engine/core/type_registry.h"
#include "game/battle/battle_button.h"
#include "game/battle/battle_camera_switcher.h"
#include "game/battle/battle_chest.h"
#include "game/battle/battle_framing.h"
#include "game/battle/battle_sign.h"
#include "game/battle/cannon_tower.h"
#include "game/battle/enemy.h"
#include "game/battle/enemy_grid.h"
#include "game/battle/enemy_spawn_point.h"
#include "game/battle/key_bubble.h"
#include "game/battle/melee_tower.h"
#include "game/battle/melee_trail.h"
#include "game/battle/projectile.h"
#include "game/battle/ranged_tower.h"
#include "game/battle/road_tile.h"
#include "game/battle/start_wave_button.h"
#include "game/battle/td_drag_drop.h"
#include "game/battle/tower_defense.h"
#include "game/battle/tower_selection.h"
#include "game/battle/tower_shop_button.h"
#include "game/battle/turret_costs.h"
#include "game/battle/waypoint.h"
#include "game/core/execution_order.h"

void RegisterBattleTypes() {
    auto& r = engine::TypeRegistry::Instance();
    // These four each name an ExecutionOrder value of their own. The order comes from that
    // argument, not from the position of the line here.
    r.RegisterComponent<TD::TurretCosts>("TurretCosts", ExecutionOrder::TurretCosts);
    r.RegisterComponent<TD::TDDragDrop>("TDDragDrop", ExecutionOrder::TDDragDrop);
    r.RegisterComponent<TD::TowerSelection>("TowerSelection", ExecutionOrder::TowerSelection);
    r.RegisterComponent<TD::TowerDefense>("TowerDefense", ExecutionOrder::TowerDefense);
    // From here to KeyBubble no order is passed, so nothing here ranks these components against
    // one another, and code in one should not count on another having gone first.
    r.RegisterComponent<TD::Waypoint>("Waypoint");
    r.RegisterComponent<TD::EnemySpawnPoint>("EnemySpawnPoint");
    r.RegisterComponent<TD::RoadTile>("RoadTile");
    r.RegisterComponent<TD::Enemy>("Enemy");
    r.RegisterComponent<TD::EnemyGrid>("EnemyGrid");
    r.RegisterComponent<TD::Projectile>("Projectile");
    r.RegisterComponent<TD::MeleeTrail>("MeleeTrail");
    r.RegisterComponent<TD::BattleCameraSwitcher>("BattleCameraSwitcher");
    r.RegisterComponent<TD::BattleFraming>("BattleFraming");
    r.RegisterComponent<TD::BattleSign>("BattleSign");
    r.RegisterComponent<TD::BattleButton>("BattleButton");
    r.RegisterComponent<TD::BattleChest>("BattleChest");
    r.RegisterComponent<TD::TowerShopButton>("TowerShopButton");
    r.RegisterComponent<TD::StartWaveButton>("StartWaveButton");
    r.RegisterComponent<TD::KeyBubble>("KeyBubble");
    // The three kinds of tower share one value, so none of them is placed before another kind by
    // it.
    r.RegisterComponent<TD::MeleeTower>("MeleeTower", ExecutionOrder::Towers);
    r.RegisterComponent<TD::RangedTower>("RangedTower", ExecutionOrder::Towers);
    r.RegisterComponent<TD::CannonTower>("CannonTower", ExecutionOrder::Towers);
}
