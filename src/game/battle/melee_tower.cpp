/*
 * Holds enemies that walk into the tower's trigger and strikes all of them on each blow. Update
 * senses newcomers and OnEnemyEntered takes them onto _blockedEnemies while there is room; that
 * list then drives the fight, from StartFighting through AnimDealDamage to StopFighting. An enemy
 * comes off the list when it dies, when its reference goes empty, or when the tower itself is
 * knocked out and lets everyone walk on. A knocked-out tower stays an active object at zero scale,
 * so that OnWaveEnded can still start its Revive.
 */
#include "game/battle/melee_tower.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "game/battle/battle_effects.h"
#include "game/battle/enemy.h"
#include "game/battle/tower_defense.h"
#include "game/shared/movable_poolable.h"
#include "game/world/health.h"

namespace TD {

namespace {
constexpr float HIT_VOLUME = 0.45f;
}  // namespace

void MeleeTower::Describe(engine::Fields<MeleeTower>& f) {
    f.Inherit<Tower>();
    f.Field("EnemyBlockCount", &MeleeTower::EnemyBlockCount);
    f.Field("Health", &MeleeTower::Health);
    f.Field("Damage", &MeleeTower::Damage);
    f.Field("Level0Objects", &MeleeTower::Level0Objects);
    f.Field("Level1Objects", &MeleeTower::Level1Objects);
    f.Field("Level2Objects", &MeleeTower::Level2Objects);
    f.Op("AnimDealDamage", &MeleeTower::AnimDealDamage);
}

// A Health set beforehand is kept; otherwise the one on the same object is used. Points start at
// StartingHP, and LoadTowerLevel raises them for higher levels.
void MeleeTower::Awake() {
    Tower::Awake();
    _collider = GetComponent<engine::Collider>();
    if (!Health) Health = GetComponent<::Health>();
    if (::Health* hp = Health.Get()) hp->ResetHP(hp->StartingHP);
    _blockedEnemies.reserve(size_t(std::max(EnemyBlockCount, 0)));
}

bool MeleeTower::Blocks(const Enemy& enemy) const {
    return std::any_of(_blockedEnemies.begin(), _blockedEnemies.end(),
                       [&](const Blocked& b) { return b.enemy.Get() == &enemy; });
}

// Only an enemy coming in is stopped: one already inside when a place frees up walks on. The
// trigger is off while the tower is knocked out, so on its return everyone inside comes in anew.
void MeleeTower::Update() {
    // Nothing happens when an enemy leaves the trigger: a blocked one is let go by its death or
    // the tower's, not by its position.
    SenseEnemies(
        _inside, _collider, [this](Enemy& e) { OnEnemyEntered(e); }, [](Enemy&) {});
}

void MeleeTower::OnEnemyEntered(Enemy& enemy) {
    // Emptied references go first, or they would use up places: with EnemyBlockCount 1, a single
    // stale entry would let every newcomer pass.
    std::erase_if(_blockedEnemies, [](const Blocked& b) { return !b.enemy; });
    if (_isDead || int32_t(_blockedEnemies.size()) >= EnemyBlockCount) return;
    // A walker no blow can hurt yet would be held for good, and its wave would never end.
    if (enemy.IsDead() || !enemy.IsAttackable || Blocks(enemy)) return;
    // The entry owns its subscription, so taking it off the list also ends the listening. It is
    // stored before StartFight, so that a death raised from there on finds it.
    Blocked blocked{&enemy, enemy.DiedEvent.Subscribe([this](Enemy& e) { OnBlockedDied(e); })};
    _blockedEnemies.push_back(std::move(blocked));
    enemy.StartFight(*this);
    if (!_isFighting) StartFighting();
}

// Turns the tower only as a fight begins; enemies that join later do not change its facing.
void MeleeTower::StartFighting() {
    _isFighting = true;
    CrossFade("Attack");
    const Enemy* first = _blockedEnemies.empty() ? nullptr : _blockedEnemies.front().enemy.Get();
    if (!first) return;
    glm::vec3 d = first->transform().Position() - transform().Position();
    // Only the heading counts, so the tower stays upright on a slope. Closer than 0.0001 units
    // there is no direction to normalize, and the old facing is kept.
    d.y = 0;
    if (glm::dot(d, d) > 1e-8f)
        transform().SetRotation(glm::quatLookAtLH(glm::normalize(d), glm::vec3(0, 1, 0)));
}

void MeleeTower::StopFighting() {
    _isFighting = false;
    CrossFade("Idle");
}

void MeleeTower::OnBlockedDied(Enemy& enemy) {
    // Erasing drops this very subscription, which the event allows during its raise.
    std::erase_if(_blockedEnemies, [&](const Blocked& b) { return b.enemy.Get() == &enemy || !b.enemy; });
    if (_blockedEnemies.empty()) StopFighting();
}

void MeleeTower::AnimDealDamage() {
    std::erase_if(_blockedEnemies, [](const Blocked& b) { return !b.enemy; });
    if (_blockedEnemies.empty()) {
        StopFighting();
        return;
    }
    // From the last: a blow that kills takes that enemy off the list.
    for (size_t i = _blockedEnemies.size(); i-- > 0;) {
        // One death can remove more than one entry, since OnBlockedDied also drops emptied
        // references. The index may then lie past the end.
        if (i >= _blockedEnemies.size()) continue;
        if (Enemy* enemy = _blockedEnemies[i].enemy.Get()) enemy->TakeDamage(float(Damage));
    }
    if (TowerLevel > 0) {
        // From level 1 on, the counter picks every other strike: 0, 2, 4 and so on leave a trail.
        // The list is tested again because the blows above may have emptied it, and SpawnFireTrail
        // reads its front.
        if (_specialStrikeInterval % 2 == 0 && !_blockedEnemies.empty()) SpawnFireTrail();
        ++_specialStrikeInterval;
    }
    BattleEffects::Sound(FxType::MELEE_HIT, HIT_VOLUME);
}

void MeleeTower::SpawnFireTrail() {
    const Enemy* first = _blockedEnemies.front().enemy.Get();
    if (!first) return;
    engine::GameObject* trail = BattleEffects::Spawn(FIRE_TRAIL, transform().Position());
    MovablePoolable* mover = trail ? trail->GetComponent<MovablePoolable>() : nullptr;
    if (!mover) return;
    glm::vec3 d = first->transform().Position() - transform().Position();
    d.y = 0;
    // An enemy standing right on the tower gives no direction, so the trail runs the way the tower
    // faces.
    if (glm::dot(d, d) < 1e-8f) d = transform().Forward();
    mover->Initialize(glm::normalize(d));
}

void MeleeTower::TakeDamage(float amount) {
    ::Health* hp = Health.Get();
    // Blows after the knock-out are ignored, so Die runs once per knock-out.
    if (_isDead || !hp) return;
    if (hp->Damage(amount) <= 0) Die();
}

void MeleeTower::Die() {
    _isDead = true;
    _isFighting = false;
    transform().SetLocalScale(glm::vec3(0.0f));
    // Swapped out and back, so the list keeps its room for the next fight.
    std::vector<Blocked> released;
    // Walking the local list keeps the loop valid even if ResumeMoving leads to a change of
    // _blockedEnemies. Each death subscription ends before its enemy moves on.
    released.swap(_blockedEnemies);
    for (Blocked& b : released) {
        b.died.Reset();
        if (Enemy* enemy = b.enemy.Get()) enemy->ResumeMoving();
    }
    released.clear();
    // The room is handed back only if nobody was added meanwhile; otherwise the swap would throw
    // those entries away.
    if (_blockedEnemies.empty()) _blockedEnemies.swap(released);
    if (_collider) _collider->SetEnabled(false);
    StopFighting();
    BattleEffects::Spawn(DEATH_EFFECT,
                         transform().Position() + glm::vec3(0, BattleEffects::DEATH_EFFECT_LIFT, 0), true);
}

void MeleeTower::OnWaveEnded() {
    StopFighting();
    if (::Health* hp = Health.Get()) hp->ResetHP();
    if (_isDead) StartRoutine(Revive(REVIVE_DELAY));
}

// The tower counts as dead through the whole delay. After it, trigger and flag change in the same
// step, so it can block again while the pop is still playing.
engine::Routine MeleeTower::Revive(float delay) {
    co_await engine::WaitForSeconds{delay};
    if (::Health* hp = Health.Get()) hp->ResetHP();
    transform().SetLocalScale(glm::vec3(0.0f));
    // Without the tween system nothing would bring the scale back from zero, so it is set at once.
    if (engine::Tweens::Find())
        engine::Tweens::Scale(transform(), 1.0f, REVIVE_POP_TIME).SetEase(engine::Ease::OutBack);
    else
        transform().SetLocalScale(glm::vec3(1.0f));
    if (_collider) _collider->SetEnabled(true);
    _isDead = false;
}

// Expects one call per level reached, because the block bonus is added to the current count: a
// tower that blocks 1 blocks 1 + 2 = 3 after level 1. Level 0 keeps its own values.
void MeleeTower::LoadTowerLevel() {
    if (TowerLevel <= 0) return;
    TowerLevel = std::min(TowerLevel, MAX_LEVEL);
    SetAllActive(Level0Objects, false);
    ::Health* hp = Health.Get();
    if (TowerLevel == 1) {
        SetAllActive(Level1Objects, true);
        EnemyBlockCount += LEVEL1_BLOCK_BONUS;
        if (hp) hp->ResetHP(hp->StartingHP + LEVEL1_HP_BONUS);
    } else {
        SetAllActive(Level1Objects, false);
        SetAllActive(Level2Objects, true);
        EnemyBlockCount += LEVEL2_BLOCK_BONUS;
        if (hp) hp->ResetHP(hp->StartingHP + LEVEL2_HP_BONUS);
    }
    // Room for every enemy it can hold, so blocking one more never grows the list.
    _blockedEnemies.reserve(size_t(std::max(EnemyBlockCount, 0)));
}

// Empty at the top level. Health bonuses count from StartingHP, so the second step shows the
// difference, 16 - 8 = 8; block bonuses are added as they stand, +2 and then +4.
std::string MeleeTower::NextLevelGain() const {
    if (TowerLevel >= MAX_LEVEL) return {};
    const bool first = TowerLevel == 0;
    const float health = first ? LEVEL1_HP_BONUS : LEVEL2_HP_BONUS - LEVEL1_HP_BONUS;
    return "Blocks +" + std::to_string(first ? LEVEL1_BLOCK_BONUS : LEVEL2_BLOCK_BONUS) + ", Health +" +
           Amount(health);
}

void MeleeTower::UpgradeTower() {
    ++TowerLevel;
    LoadTowerLevel();
    if (TowerDefense* td = TowerDefense::Current()) td->OnTowerUpgraded();
}

}  // namespace TD
