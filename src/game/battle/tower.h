#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/content/template_ref.h"
#include "engine/core/event.h"
#include "engine/core/field_codecs.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/math/animation_curve.h"
#include "game/battle/enemies_in_range.h"
#include "game/battle/enemy_grid.h"

namespace engine {
class Animator;
class CircleRenderer;
class Collider;
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace TD {

class Enemy;

// Saved as a number and used as the index of the world controller's tower templates.
enum class TowerType : int32_t { Melee = 0, Archer = 1, Cannon = 2 };
inline constexpr int32_t TOWER_TYPE_COUNT = 3;

// What the player places on the battlefield. Levels 0 to 2 change model and strength; the
// subclasses fight, the base outlines, shows the range and follows the battle's notifications.
class Tower : public engine::Behaviour {
public:
    static constexpr int32_t MAX_LEVEL = 2;
    static constexpr float CROSS_FADE = 0.25f;
    static constexpr float TURN_RATE = 15.0f;
    static constexpr float OUTLINE_MIX = 0.45f;
    static constexpr glm::vec4 OUTLINE_ALLOWED{1, 1, 1, 1};
    static constexpr glm::vec4 OUTLINE_FORBIDDEN{1, 0, 0, 1};
    static constexpr glm::vec4 OUTLINE_NONE{0, 0, 0, 1};
    // Range circle colours for an arena without the constants' circle materials.
    static constexpr glm::vec4 RANGE_ALLOWED{0.55f, 1.0f, 0.55f, 0.85f};
    static constexpr glm::vec4 RANGE_FORBIDDEN{1.0f, 0.3f, 0.25f, 0.85f};

    TD::TowerType TowerType = TD::TowerType::Melee;
    std::vector<engine::Ref<engine::MeshRenderer>> Renderers;
    engine::AnimationCurve UpgradeCost;
    engine::Ref<engine::CircleRenderer> RangeRenderer;
    engine::Ref<engine::GameObject> SpawnBlockade;
    engine::Ref<engine::Collider> Trigger;
    int32_t TowerLevel = 0;

    static void Describe(engine::Fields<Tower>& f);

    virtual void LoadTowerLevel() {}
    virtual void UpgradeTower() {}
    // What the next level brings, in the player's words ("Damage +0.7"); empty at the top.
    virtual std::string NextLevelGain() const { return {}; }
    // The enemy this tower aims at, or nullptr (melee towers aim at none).
    virtual Enemy* CurrentTarget() const { return nullptr; }

    void Initialize(int32_t level);
    void ChangeMaterial(bool allowedMaterial);
    void ResetMaterials();
    void SetRangeVisible(bool visible);
    // The outline colour given last: white allowed, red forbidden, black none.
    const glm::vec4& OutlineColor() const { return _outline; }
    // The price of reaching a level, rounded up.
    int32_t UpgradePrice(int32_t level) const;

protected:
    void Awake() override;
    void OnDestroy() override;
    // Each kind's answer to the battle's notifications.
    virtual void OnWaveEnded() {}
    virtual void OnEnemyGone(Enemy&) {}
    void CrossFade(const char* state);
    // The grid of the arena the tower stands in, once there is one.
    EnemyGrid* Grid();
    // Brings a list up to date with the enemies touching a trigger of the tower.
    template <class OnEnter, class OnExit>
    void SenseEnemies(EnemiesInRange& list, const engine::Collider* trigger, OnEnter&& onEnter,
                      OnExit&& onExit) {
        if (EnemyGrid* grid = Grid()) list.Sense(*grid, EnemyGrid::SensorOf(trigger), onEnter, onExit);
    }
    // The archer's and the cannon's frame: a newcomer in range brings a fight when there is a
    // target, the last one leaving ends it, and while there is a target `part` turns towards it.
    template <class Start, class Stop>
    void AimAtTarget(EnemiesInRange& range, const bool& fighting, engine::Transform* part, Start&& start,
                     Stop&& stop) {
        SenseEnemies(
            range, Trigger.Get(),
            [&](Enemy&) {
                if (!fighting && range.Target()) start();
            },
            [&](Enemy&) {
                if (fighting && range.Empty()) stop();
            });
        const Enemy* target = range.Target();
        if (!target) return;
        if (!fighting) start();
        if (part) TurnTowards(*part, *target);
    }
    // Turns a part about the vertical only, blending its heading towards the enemy this frame.
    static void TurnTowards(engine::Transform& part, const Enemy& enemy);
    static void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active);
    // A whole number without decimals, anything else to one decimal: "8", "0.7".
    static std::string Amount(float value);
    // "Damage +0.7" or "Damage -1.5" from one shot's damage to the next level's; empty when alike.
    static std::string DamageGain(float now, float next);

    engine::Animator* _animator = nullptr;

private:
    void CollectRenderers();
    void PaintOutline(const glm::vec4& colour);

    std::vector<glm::vec4> _restColors;
    glm::vec4 _outline = OUTLINE_NONE;
    engine::Ref<EnemyGrid> _grid;
    engine::Subscription _waveEnd, _wavePrepared, _waveWin, _enemyDied;
};

}  // namespace TD

template <>
struct engine::EnumNames<TD::TowerType> {
    static constexpr std::pair<const char*, TD::TowerType> names[] = {{"Melee", TD::TowerType::Melee},
                                                                      {"Archer", TD::TowerType::Archer},
                                                                      {"Cannon", TD::TowerType::Cannon}};
    static constexpr size_t count = std::size(names);
};
