#include "game/battle/battle_types.h"

#include "engine/core/type_registry.h"
#include "game/battle/battle_button.h"
#include "game/battle/battle_camera_switcher.h"
#include "game/battle/battle_chest.h"
#include "game/battle/cannon_tower.h"
#include "game/battle/enemy.h"
#include "game/battle/enemy_spawn_point.h"
#include "game/battle/melee_trail.h"
#include "game/battle/melee_tower.h"
#include "game/battle/projectile.h"
#include "game/battle/ranged_tower.h"
#include "game/battle/road_tile.h"
#include "game/battle/td_drag_drop.h"
#include "game/battle/tower_defense.h"
#include "game/battle/tower_selection.h"
#include "game/battle/tower_shop_button.h"
#include "game/battle/turret_costs.h"
#include "game/battle/waypoint.h"

// Creation and per-frame order of the battle (lower first):
//   -70  TurretCosts      prices loaded before the drag reads them; after Controls (-80)
//   -60  TDDragDrop       its step reads this frame's pointer flags, after Controls
//   -50  TowerSelection   after the drag step, so a release that places is not also a tap
//   -40  TowerDefense     its creation restores towers; spawn points and road are built first
//                         (they wake in the same copy, but hold no state the arena reads early)
//     0  everything else: enemies walk, then towers aim at where they now stand
//    10  towers           after the enemies have moved this frame
void RegisterBattleTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.RegisterComponent<TD::TurretCosts>("TurretCosts", -70);
    r.RegisterComponent<TD::TDDragDrop>("TDDragDrop", -60);
    r.RegisterComponent<TD::TowerSelection>("TowerSelection", -50);
    r.RegisterComponent<TD::TowerDefense>("TowerDefense", -40);
    r.RegisterComponent<TD::Waypoint>("Waypoint");
    r.RegisterComponent<TD::EnemySpawnPoint>("EnemySpawnPoint");
    r.RegisterComponent<TD::RoadTile>("RoadTile");
    r.RegisterComponent<TD::Enemy>("Enemy");
    r.RegisterComponent<TD::Projectile>("Projectile");
    r.RegisterComponent<TD::MeleeTrail>("MeleeTrail");
    r.RegisterComponent<TD::BattleCameraSwitcher>("BattleCameraSwitcher");
    r.RegisterComponent<TD::BattleButton>("BattleButton");
    r.RegisterComponent<TD::BattleChest>("BattleChest");
    r.RegisterComponent<TD::TowerShopButton>("TowerShopButton");
    r.RegisterComponent<TD::MeleeTower>("MeleeTower", 10);
    r.RegisterComponent<TD::RangedTower>("RangedTower", 10);
    r.RegisterComponent<TD::CannonTower>("CannonTower", 10);
}
