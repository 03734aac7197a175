#pragma once

#include <algorithm>

#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/content/template_ref.h"
#include "engine/core/event.h"
#include "engine/core/event_list.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "game/battle/battle_events.h"
#include "game/battle/battlefield.h"
#include "game/battle/enemies_in_range.h"
#include "game/battle/wave.h"

namespace engine {
class ParticleSystem;
class Text;
class Transform;
}  // namespace engine

class LootSpawner;

namespace TD {

class Enemy;
class EnemySpawnPoint;
class RoadTile;
class Tower;

// The battle of one arena: prepares each wave's enemies on the spawn points, releases them once
// the wave starts, counts lives, pays loot for a won wave, replays a failed one, and after the
// last wave clears the arena and hands over to the world controller. Saves the next wave and the
// placed towers.
class TowerDefense final : public Battlefield {
public:
    static constexpr const char* WAVE_INDEX_KEY = "WaveIndex";
    static constexpr const char* TOWERS_COUNT_KEY = "TowersCount";
    static constexpr const char* TOWER_TYPE_KEY = "TowerType";
    static constexpr const char* TOWER_POS_KEY = "TowerPos";
    static constexpr const char* TOWER_LEVEL_KEY = "TowerLevel";
    static constexpr const char* WAVE_COMPLETED_EVENT = "WaveCompleted_";
    static constexpr const char* WAVE_FAILED_EVENT = "WaveFailed_";
    static constexpr const char* WAVE_TEXT_PREFIX = "Wave  ";
    static constexpr const char* LIVES_TEXT_PREFIX = "Lives ";
    static constexpr const char* LAST_WAVE_WARNING =
        "Every wave of this arena has been played; none is left to start";
    static constexpr float PREPARE_DELAY = 2.0f;
    static constexpr float ADVANCE_DELAY = 3.0f;
    static constexpr float ENEMY_POP_TIME = 0.35f;
    static constexpr float ENEMY_POP_STAGGER = 0.1f;
    static constexpr float LOOT_DISTANCE = 10.0f;
    static constexpr int32_t WAVE_LOOT_BONUS = 11;
    static constexpr int32_t LAST_WAVE_LOOT_BONUS = 26;
    // More saved towers than an arena can hold means the count itself is damaged.
    static constexpr int32_t MAX_SAVED_TOWERS = 500;
    static constexpr int32_t MAX_WAVES = 1000;
    // Saved towers lie on the battlefield: within this distance of the arena's centre on each axis.
    static constexpr float TOWER_REACH = 40.0f;
    // Beyond the weapon's sphere and the reach test, with room for a frame of running.
    static constexpr float PLAYER_REACH = 4.0f;

    // The battle's events it raises, under its own names (battle_events.h says what each means).
    static inline engine::Event<>& WavePreparedEvent = BattleEvents::WavePreparedEvent;
    static inline engine::Event<>& OnWaveStart = BattleEvents::OnWaveStart;
    static inline engine::Event<>& WaveEndEvent = BattleEvents::WaveEndEvent;
    static inline engine::Event<>& WaveWinEvent = BattleEvents::WaveWinEvent;
    static inline engine::Event<Enemy&>& EnemyDiedEvent = BattleEvents::EnemyDiedEvent;
    static inline engine::Event<>& WaveFailEvent = BattleEvents::WaveFailEvent;

    int32_t StartLives = 3;
    // Optional: texts of the arena's own that show the wave and the lives left in it (the battle
    // interface's sign reads WaveLine and LivesLine).
    engine::Ref<engine::Text> WaveText;
    engine::Ref<engine::Text> LivesText;
    std::vector<Wave> Waves;
    std::vector<engine::Ref<engine::ParticleSystem>> ConfettiPS;
    engine::Ref<::LootSpawner> LootSpawner;
    engine::Ref<engine::Transform> RoadsParent;
    // Authored calls for a won wave that another follows (an arena drops its battle chest): the
    // last wave's arena is cleared too soon for the player to reach anything it drops.
    engine::EventList OnWaveWon;

    std::vector<engine::Ref<EnemySpawnPoint>> SpawnPoints;
    std::vector<engine::Ref<Enemy>> AliveEnemies;
    std::vector<engine::Ref<Tower>> Towers;
    int32_t WaveIndex = 0;
    int32_t EnemiesLeft = 0;

    static void Describe(engine::Fields<TowerDefense>& f);

    // The arena the world controller keeps for the current world, or nullptr.
    static TowerDefense* Current();

    int32_t MaxWaveCount() const { return int32_t(Waves.size()); }
    const Wave& CurrentWave() const { return Waves[size_t(WaveIndex)]; }
    bool WaveActive() const { return _waveActive; }
    // Enemies stand on the spawn points and the pad may start them.
    bool WavePrepared() const { return _wavePrepared; }
    int32_t Lives() const { return _lives; }
    // "Wave  2 / 5" from the wave's preparation on, "Lives 4" in the running wave; empty before.
    const std::string& WaveLine() const { return _waveLine; }
    const std::string& LivesLine() const { return _livesLine; }
    const std::vector<engine::Ref<RoadTile>>& RoadTiles() const { return _roadTiles; }

    void PrepareWave() override;
    void StartWave() override;
    // A walker of the template from the arena's pool, placed, awake and active but not yet
    // initialized; a new copy while none is idle. nullptr when the template has no enemy.
    Enemy* TakeEnemy(const engine::TemplateRef& prefab, const glm::vec3& position, const glm::quat& rotation);
    void GiveBackEnemy(Enemy& enemy) override;
    // The pad is armed for a wave not yet started: no delayed step of the battle is pending.
    bool AtRest() const override { return _wavePrepared && !_waveActive; }
    int32_t CurrentWaveIndex() const override { return WaveIndex; }
    void OnEnemyDied(Enemy& enemy) override;
    void OnEnemyReachedDest(Enemy& enemy) override;
    void OnTowerSpawned(Tower& tower);
    void OnTowerUpgraded();
    // Takes every placed tower off the field and stores the field empty.
    void RemoveTowers();
    void Save() const override;
    void Load();
    void AdvanceWorld();
    engine::Routine DelayedPrepareWave();
    engine::Routine DelayedAdvanceWorld();

private:
    void Awake() override;
    void OnDestroy() override;
    void CollectArena();
    void StripeRoad();
    void ClearTowers();
    bool RestoreTower(int32_t i);
    void SpawnWaveEnemies();
    void GiveBackAlive();
    void SetPadActive(bool active);
    void RemoveAlive(const Enemy& enemy);
    void OnWaveFinished();
    void OnWaveFail();
    void PayLoot(int32_t amount);
    void PlayConfetti();
    void ShowLives(int32_t lives);
    // Only the player's weapon and reach look for enemies in the physics world: after each sort of
    // the grid, the enemies near the player go into it and those no longer near leave it.
    void SenseNearPlayer(EnemyGrid& grid);
    engine::Routine WaveSpawning(float startDelay);

    std::vector<engine::Ref<RoadTile>> _roadTiles;
    int32_t _lives = 0;
    std::string _waveLine, _livesLine;
    bool _waveActive = false;
    bool _wavePrepared = false;
    engine::RoutineHandle _spawning;
    EnemiesInRange _nearPlayer;
    engine::Subscription _gridSorted;
};

}  // namespace TD
