#include "game/battle/battle_types.h"

#include "engine/core/type_registry.h"
#include "game/battle/battle_button.h"
#include "game/battle/battle_camera_switcher.h"
#include "game/battle/battle_chest.h"
#include "game/battle/cannon_tower.h"
#include "game/battle/enemy.h"
#include "game/battle/enemy_grid.h"
#include "game/battle/enemy_spawn_point.h"
#include "game/battle/melee_tower.h"
#include "game/battle/melee_trail.h"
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
//   -55  TurretCosts      after ResourceMgr (-60) has read the counts its buttons show
//   -50  TDDragDrop       its step reads this frame's pointer flags, after Controls (-80)
//   -45  TowerSelection   after the drag step, so a press that starts a drag is seen by both alike
//   -40  TowerDefense     the arena restores its towers at creation
//     0  everything else; enemies walk before the towers aim at where they now stand
//    10  towers
void RegisterBattleTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.RegisterComponent<TD::TurretCosts>("TurretCosts", -55);
    r.RegisterComponent<TD::TDDragDrop>("TDDragDrop", -50);
    r.RegisterComponent<TD::TowerSelection>("TowerSelection", -45);
    r.RegisterComponent<TD::TowerDefense>("TowerDefense", -40);
    r.RegisterComponent<TD::Waypoint>("Waypoint");
    r.RegisterComponent<TD::EnemySpawnPoint>("EnemySpawnPoint");
    r.RegisterComponent<TD::RoadTile>("RoadTile");
    r.RegisterComponent<TD::Enemy>("Enemy");
    r.RegisterComponent<TD::EnemyGrid>("EnemyGrid");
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
