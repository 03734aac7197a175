/*
 * Runs one arena's battle from saved state through wave after wave until the world moves on. Awake
 * gathers the arena's parts and restores the saved wave index and towers; PrepareWave then puts
 * enemies on the spawn points, and StartWave lets a routine release them one at a time. Deaths and
 * arrivals come back through OnEnemyDied and OnEnemyReachedDest, which shrink AliveEnemies and
 * EnemiesLeft until the wave is won or the lives run out. Both outcomes start a delayed routine
 * that prepares a wave or, after the last win, advances the world. The flags _wavePrepared and
 * _waveActive keep that order: a wave starts only once prepared, and cannot be prepared while it
 * runs.
 */
#include "game/battle/tower_defense.h"

#include <algorithm>
#include <cmath>

#include "engine/content/content.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/prefs/prefs.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "game/battle/battle_button.h"
#include "game/battle/battle_effects.h"
#include "game/battle/enemy.h"
#include "game/battle/enemy_grid.h"
#include "game/battle/enemy_spawn_point.h"
#include "game/battle/road_tile.h"
#include "game/battle/tower.h"
#include "game/core/const.h"
#include "game/core/storage.h"
#include "game/economy/resource_mgr.h"
#include "game/player/player_controller.h"
#include "game/rules/key_reward.h"
#include "game/services/analytics.h"
#include "game/services/vibration_mgr.h"
#include "game/shared/template_pool.h"
#include "game/world/level.h"
#include "game/world/loot_spawner.h"

namespace TD {

namespace {

using Tarvex::Constants::Const;

// Gives nullptr for an empty name, an asset the content lacks or one that is not a material, so
// StripeRoad can leave a tile's own material in place.
engine::Material* FindMaterial(const std::string& name) {
    auto* content = engine::Runtime::Current().GetSystem<engine::Content>();
    if (name.empty() || !content || !content->HasAsset(name)) return nullptr;
    return dynamic_cast<engine::Material*>(&content->LoadAsset(name, typeid(engine::Material)));
}

// Matches by material name against the first theme only; further entries in the list are not
// compared.
std::vector<engine::Ref<engine::MeshRenderer>> Wearing(const engine::GameObject& root,
                                                       const std::vector<std::string>& themes) {
    std::vector<engine::Ref<engine::MeshRenderer>> out;
    if (themes.empty()) return out;
    for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>(true))
        if (r->SharedMaterial && r->SharedMaterial->Name() == themes[0]) out.emplace_back(r);
    return out;
}

// Builds the storage keys shared by Save and RestoreTower: prefix "TowerPos", index 3 and suffix
// "x" give "TowerPos3x". A change here makes towers already stored unreadable.
std::string TowerKey(const char* prefix, int32_t i, const char* suffix = "") {
    return prefix + std::to_string(i) + suffix;
}

}  // namespace

// Spawn points, living enemies, placed towers and the wave index are not bound here, because
// CollectArena, SpawnWaveEnemies and Load fill them at run time.
void TowerDefense::Describe(engine::Fields<TowerDefense>& f) {
    f.Field("StartLives", &TowerDefense::StartLives);
    f.Field("WaveText", &TowerDefense::WaveText);
    f.Field("LivesText", &TowerDefense::LivesText);
    // Without a wave the battle would end at once and move the player on to the next world.
    f.Field("Waves", &TowerDefense::Waves, engine::Range{1, MAX_WAVES});
    f.Field("ConfettiPS", &TowerDefense::ConfettiPS);
    f.Field("LootSpawner", &TowerDefense::LootSpawner);
    f.Field("RoadsParent", &TowerDefense::RoadsParent);
    f.Field("OnWaveWon", &TowerDefense::OnWaveWon);
    f.Op("PrepareWave", &TowerDefense::PrepareWave);
    f.Op("StartWave", &TowerDefense::StartWave);
    f.Event("WavePreparedEvent", &TowerDefense::WavePreparedEvent);
    f.Event("OnWaveStart", &TowerDefense::OnWaveStart);
    f.Event("WaveEndEvent", &TowerDefense::WaveEndEvent);
    f.Event("WaveWinEvent", &TowerDefense::WaveWinEvent);
    f.Event("EnemyDiedEvent", &TowerDefense::EnemyDiedEvent);
    f.Event("WaveFailEvent", &TowerDefense::WaveFailEvent);
    f.Event("OnAllWavesEnded", &TowerDefense::OnAllWavesEnded);
}

// The cast also gives nullptr when the current battlefield is of another kind.
TowerDefense* TowerDefense::Current() {
    return dynamic_cast<TowerDefense*>(Battlefield::Current());
}

void TowerDefense::Awake() {
    _gridSorted = EnemyGrid::Of(*this).Sorted.Subscribe([this](EnemyGrid& grid) { SenseNearPlayer(grid); });
    // CollectArena must come before StripeRoad, which walks the road tiles it gathers.
    CollectArena();
    StripeRoad();
    Load();
}

void TowerDefense::SenseNearPlayer(EnemyGrid& grid) {
    Sphere nearPlayer;
    if (const PlayerController* player = PlayerController::Instance())
        nearPlayer = {player->transform().Position(), PLAYER_REACH};
    // The first callback puts an enemy's body into physics as it comes near, the second takes it
    // out as it leaves. With no player the pass still runs, on a default Sphere.
    _nearPlayer.Sense(
        grid, nearPlayer, [](Enemy& e) { e.SetBodyInPhysics(true); },
        [](Enemy& e) { e.SetBodyInPhysics(false); });
}

// Enemies and towers are scene roots of their own; they go with the arena that made them.
void TowerDefense::OnDestroy() {
    // ClearTowers rather than RemoveTowers: the latter also saves, which would wipe the stored
    // towers whenever the arena is unloaded.
    ClearTowers();
    for (const auto& ref : AliveEnemies)
        if (Enemy* e = ref.Get()) engine::Destroy(&e->gameObject());
    AliveEnemies.clear();
}

void TowerDefense::CollectArena() {
    // The order found here decides which points a small wave uses: a wave of 3 stands on the first
    // three.
    SpawnPoints.clear();
    for (EnemySpawnPoint* p : gameObject().GetComponentsInChildren<EnemySpawnPoint>(true))
        SpawnPoints.emplace_back(p);
    if (const auto* mats = Const::Materials()) {
        ForegroundRenderers = Wearing(gameObject(), mats->ForegroundMats);
        BackgroundRenderers = Wearing(gameObject(), mats->BackgroundMats);
    }
    // Without a RoadsParent the whole arena is searched for tiles.
    const engine::GameObject& roads = RoadsParent ? RoadsParent->gameObject() : gameObject();
    _roadTiles.clear();
    for (RoadTile* tile : roads.GetComponentsInChildren<RoadTile>(true)) _roadTiles.emplace_back(tile);
}

void TowerDefense::StripeRoad() {
    const auto* mats = Const::Materials();
    if (!mats) return;
    engine::Material* even = FindMaterial(mats->Road1Mat);
    engine::Material* odd = FindMaterial(mats->Road2Mat);
    // Tiles alternate by their index in _roadTiles: 0, 2, 4 take Road1Mat and 1, 3, 5 take
    // Road2Mat. The stripes therefore follow the order in which the tiles were collected, not
    // their positions.
    for (size_t i = 0; i < _roadTiles.size(); ++i) {
        RoadTile* tile = _roadTiles[i].Get();
        engine::MeshRenderer* r = tile ? tile->Renderer.Get() : nullptr;
        engine::Material* m = i % 2 == 0 ? even : odd;
        if (r && m) r->SharedMaterial = m;
    }
}

// Runs for restored towers as well as newly placed ones, so each tower brought back by Load
// triggers a save too.
void TowerDefense::OnTowerSpawned(Tower& tower) {
    Towers.emplace_back(&tower);
    Save();
    VibrationMgr::VibrateTransientMediumThrottle();
}

void TowerDefense::OnTowerUpgraded() {
    Save();
}

void TowerDefense::Save() const {
    engine::Prefs::Group save;
    engine::Prefs::SetInt(WAVE_INDEX_KEY, WaveIndex);
    // Counts living towers only, so a destroyed one leaves no gap: with the middle one of three
    // gone, the others are stored as 0 and 1 and the count as 2. Entries above the count may
    // linger in storage, but Load does not read them.
    int32_t i = 0;
    for (const auto& ref : Towers) {
        const Tower* tower = ref.Get();
        if (!tower) continue;
        const glm::vec3 p = tower->transform().Position();
        engine::Prefs::SetInt(TowerKey(TOWER_TYPE_KEY, i), int32_t(tower->TowerType));
        engine::Prefs::SetFloat(TowerKey(TOWER_POS_KEY, i, "x"), p.x);
        engine::Prefs::SetFloat(TowerKey(TOWER_POS_KEY, i, "y"), p.y);
        engine::Prefs::SetFloat(TowerKey(TOWER_POS_KEY, i, "z"), p.z);
        engine::Prefs::SetInt(TowerKey(TOWER_LEVEL_KEY, i), tower->TowerLevel);
        ++i;
    }
    engine::Prefs::SetInt(TOWERS_COUNT_KEY, i);
}

void TowerDefense::Load() {
    // Towers already on the field go first, so loading again does not double them.
    ClearTowers();
    WaveIndex = engine::Prefs::GetInt(WAVE_INDEX_KEY, 0);
    // The wave count itself is kept: a kill in the pause after the last won wave leaves it. Anything
    // else outside the list was never written by the game and must not end the battle unfought.
    if (WaveIndex < 0 || WaveIndex > MaxWaveCount()) {
        engine::Log::Warning(
            "TowerDefense: saved wave index {} is outside 0..{}; starting from the first wave", WaveIndex,
            MaxWaveCount());
        WaveIndex = 0;
    }
    // Read once before the loop, because each restored tower saves and rewrites the stored count.
    // Those saves do not overwrite entries still to be read: after k entries at most k towers
    // stand, so only indices below k have been written.
    const int32_t n = engine::Prefs::GetInt(TOWERS_COUNT_KEY, 0);
    if (n < 0 || n > MAX_SAVED_TOWERS) {
        engine::Log::Warning("TowerDefense: saved tower count {} is out of range; no towers restored", n);
        return;
    }
    for (int32_t i = 0; i < n; ++i) RestoreTower(i);
}

bool TowerDefense::RestoreTower(int32_t i) {
    // The defaults here and below are values the checks reject, -1 for kind and level and NAN for
    // the position, so an entry with a missing key is skipped instead of becoming a tower at the
    // origin.
    const int32_t type = engine::Prefs::GetInt(TowerKey(TOWER_TYPE_KEY, i), -1);
    const int32_t level = engine::Prefs::GetInt(TowerKey(TOWER_LEVEL_KEY, i), -1);
    const glm::vec3 pos{engine::Prefs::GetFloat(TowerKey(TOWER_POS_KEY, i, "x"), NAN),
                        engine::Prefs::GetFloat(TowerKey(TOWER_POS_KEY, i, "y"), NAN),
                        engine::Prefs::GetFloat(TowerKey(TOWER_POS_KEY, i, "z"), NAN)};
    const Level* world = Level::Instance();
    // Zero kinds without a level makes typeOk false for every type, which is what allows world to
    // be used unchecked further down.
    const size_t kinds = world ? std::min<size_t>(world->TowerPrefabs.size(), TOWER_TYPE_COUNT) : 0;
    const bool typeOk = type >= 0 && size_t(type) < kinds && world->TowerPrefabs[size_t(type)].IsSet();
    const bool levelOk = level >= 0 && level <= Tower::MAX_LEVEL;
    // The reach is a box around the arena, tested per axis: an offset of (39, 0, -41) fails on z
    // alone. Saved positions are world positions, so an arena placed elsewhere rejects them.
    const glm::vec3 offset = pos - transform().Position();
    const bool posOk = std::isfinite(pos.x) && std::isfinite(pos.y) && std::isfinite(pos.z) &&
                       std::abs(offset.x) <= TOWER_REACH && std::abs(offset.y) <= TOWER_REACH &&
                       std::abs(offset.z) <= TOWER_REACH;
    if (!typeOk || !levelOk || !posOk) {
        engine::Log::Warning("TowerDefense: saved tower {} skipped (kind {}, level {}, position {} {} {})", i,
                             type, level, pos.x, pos.y, pos.z);
        return false;
    }
    engine::GameObject* copy = world->TowerPrefabs[size_t(type)].Instantiate();
    Tower* tower = copy ? copy->GetComponent<Tower>() : nullptr;
    if (!tower) {
        // The copy already exists in the scene, so it is destroyed before giving up.
        if (copy) engine::Destroy(copy);
        engine::Log::Warning("TowerDefense: tower template {} has no tower", type);
        return false;
    }
    copy->transform().SetPosition(pos);
    copy->transform().SetRotation(glm::quat(1, 0, 0, 0));
    tower->Initialize(level);
    tower->LoadTowerLevel();
    OnTowerSpawned(*tower);
    return true;
}

void TowerDefense::RemoveTowers() {
    ClearTowers();
    Save();
}

void TowerDefense::ClearTowers() {
    for (const auto& ref : Towers)
        if (Tower* tower = ref.Get()) engine::Destroy(&tower->gameObject());
    Towers.clear();
}

// Called for the first wave, after a win and after a failure. A failure leaves WaveIndex alone, so
// the same wave is prepared again.
void TowerDefense::PrepareWave() {
    if (_waveActive) {
        engine::Log::Warning("TowerDefense: a wave is running; it cannot be prepared again");
        return;
    }
    // Raised before any enemy is placed, and also when the index has reached the wave count and
    // the world advances instead.
    WavePreparedEvent.Raise();
    _waveLine = WAVE_TEXT_PREFIX + std::to_string(WaveIndex + 1) + " / " + std::to_string(MaxWaveCount());
    if (engine::Text* text = WaveText.Get()) text->SetText(_waveLine);
    if (WaveIndex >= MaxWaveCount()) {
        AdvanceWorld();
        return;
    }
    SpawnWaveEnemies();
    // Shows the lives the wave will start with. _lives itself is reset only in StartWave, so after
    // a failed wave Lives() stays at 0 until the next start.
    ShowLives(StartLives);
    _wavePrepared = true;
    SetPadActive(true);
}

Enemy* TowerDefense::TakeEnemy(const engine::TemplateRef& prefab, const glm::vec3& position,
                               const glm::quat& rotation) {
    TemplatePool& pool = TemplatePool::Of(gameObject());
    engine::GameObject* copy = pool.Take(prefab);
    Enemy* enemy = copy ? copy->GetComponent<Enemy>() : nullptr;
    if (!enemy) {
        if (copy) engine::Destroy(copy);
        return nullptr;
    }
    // Revived, placed and turned first, and activated last, so the walker does not appear for a
    // moment where it was last used.
    enemy->Revive();
    copy->transform().SetPosition(position);
    copy->transform().SetRotation(rotation);
    copy->SetActive(true);
    return enemy;
}

void TowerDefense::GiveBackEnemy(Enemy& enemy) {
    // A walker the pool does not accept is destroyed; only one it keeps is retired for later use.
    if (!TemplatePool::Of(gameObject()).GiveBack(enemy.gameObject())) {
        engine::Destroy(&enemy.gameObject());
        return;
    }
    enemy.Retire();
}

void TowerDefense::GiveBackAlive() {
    for (const auto& ref : AliveEnemies)
        if (Enemy* e = ref.Get()) GiveBackEnemy(*e);
    AliveEnemies.clear();
}

void TowerDefense::SpawnWaveEnemies() {
    // A wave prepared again (a restart, a second call) replaces the enemies standing there.
    GiveBackAlive();
    const Wave& wave = CurrentWave();
    // The negative check comes before the cast, since -1 as size_t would be a huge number. With
    // Count 8 and 5 points, 5 enemies are placed and the shortage is logged.
    const size_t count = std::min(size_t(std::max(wave.Count, 0)), SpawnPoints.size());
    if (count < size_t(std::max(wave.Count, 0)))
        engine::Log::Warning("TowerDefense: wave {} wants {} enemies but the arena has {} spawn points",
                             WaveIndex, wave.Count, SpawnPoints.size());
    for (size_t i = 0; i < count; ++i) {
        EnemySpawnPoint* point = SpawnPoints[i].Get();
        Enemy* enemy =
            point ? TakeEnemy(wave.EnemyPrefab, point->transform().Position(), point->transform().Rotation())
                  : nullptr;
        if (!enemy) continue;
        engine::Transform& t = enemy->transform();
        AliveEnemies.emplace_back(enemy);
        enemy->Initialize(*this, *point);
        // Enemies pop up from nothing one after another: the one at index 3 begins 0.3 seconds
        // after the first. Without a tween system they get full size at once, as nothing else here
        // would make them visible.
        t.SetLocalScale(glm::vec3(0.0f));
        if (engine::Tweens::Find())
            engine::Tweens::Scale(t, 1.0f, ENEMY_POP_TIME)
                .SetEase(engine::Ease::OutBack)
                .SetDelay(float(i) * ENEMY_POP_STAGGER);
        else
            t.SetLocalScale(glm::vec3(1.0f));
    }
}

void TowerDefense::SetPadActive(bool active) {
    Level* level = Level::Instance();
    engine::GameObject* pad = level ? level->BattleButton.Get() : nullptr;
    if (!pad) return;
    pad->SetActive(active);
    // Every prepared wave needs an armed pad, not only the first.
    if (active)
        if (BattleButton* button = pad->GetComponent<BattleButton>()) button->OnBattleRestart();
}

void TowerDefense::StartWave() {
    // Done before the checks, so the pad disappears even when the start is refused.
    SetPadActive(false);
    if (WaveIndex >= MaxWaveCount()) {
        engine::Log::Warning("{}", LAST_WAVE_WARNING);
        return;
    }
    // A second start (the pad's delayed press and the start control together) would reset the
    // counters and run a second spawning loop: only a prepared wave starts.
    if (!_wavePrepared) {
        engine::Log::Warning("TowerDefense: no prepared wave to start");
        return;
    }
    // Enemies destroyed since preparation must not be counted, or EnemiesLeft could not reach 0
    // and the wave would not end.
    std::erase_if(AliveEnemies, [](const engine::Ref<Enemy>& e) { return !e; });
    _wavePrepared = false;
    EnemiesLeft = int32_t(AliveEnemies.size());
    _lives = StartLives;
    ShowLives(_lives);
    _waveActive = true;
    // The handle is kept so that OnWaveFail can stop the release midway.
    _spawning = StartRoutine(WaveSpawning(0));
}

engine::Routine TowerDefense::WaveSpawning(float startDelay) {
    // A copy, because the routine sleeps between releases and WaveIndex may change meanwhile.
    const Wave wave = CurrentWave();
    co_await engine::WaitForSeconds{startDelay};
    OnWaveStart.Raise();
    for (int32_t i = 0; i < wave.Count; ++i) {
        const float rate = wave.SpawnRate;
        // SpawnRate is a pause in seconds, not a frequency: a rate of 1.0 with a variation of 0.2
        // waits between 0.8 and 1.2 seconds. The first enemy goes without a pause.
        co_await engine::WaitForSeconds{
            i == 0 ? 0.0f
                   : engine::Random::Range(rate - wave.SpawnRateVariation, rate + wave.SpawnRateVariation)};
        // Each turn releases the first enemy not yet active. With more turns than enemies, the
        // extra ones find nobody and pass.
        for (const auto& ref : AliveEnemies) {
            Enemy* enemy = ref.Get();
            if (enemy && !enemy->IsActive) {
                enemy->Begin();
                break;
            }
        }
    }
}

void TowerDefense::RemoveAlive(const Enemy& enemy) {
    auto it = std::find_if(AliveEnemies.begin(), AliveEnemies.end(),
                           [&](const engine::Ref<Enemy>& e) { return e.Get() == &enemy; });
    // An enemy not in the list leaves the counter alone, so reporting the same one twice does not
    // count twice.
    if (it == AliveEnemies.end()) return;
    AliveEnemies.erase(it);
    --EnemiesLeft;
}

// The walker goes back to the pool once it has told everyone of its death.
void TowerDefense::OnEnemyDied(Enemy& enemy) {
    RemoveAlive(enemy);
    // For the last enemy the wave's end and win events are raised before its own death event. The
    // _waveActive test keeps the deaths caused by OnWaveFail from counting as a win.
    if (EnemiesLeft == 0 && _waveActive) OnWaveFinished();
    EnemyDiedEvent.Raise(enemy);
}

void TowerDefense::OnEnemyReachedDest(Enemy& enemy) {
    RemoveAlive(enemy);
    if (_waveActive) {
        // The shown number stops at 0 even if _lives drops below it.
        ShowLives(std::max(--_lives, 0));
        if (_lives <= 0) OnWaveFail();
        // _waveActive is tested again because OnWaveFail has just cleared it. If the last enemy
        // arrives and takes the last life, both conditions hold and the wave counts as failed, not
        // won.
        if (EnemiesLeft == 0 && _waveActive) OnWaveFinished();
    }
    // Removed whether or not a wave runs: an arrival outside a wave must not stay on the road.
    EnemyDiedEvent.Raise(enemy);
    GiveBackEnemy(enemy);
}

void TowerDefense::OnWaveFinished() {
    _waveActive = false;
    // Raised before Save so that the stored index is the next wave to play. With 5 waves, winning
    // index 4 stores 5, which Load accepts and PrepareWave turns into a world advance.
    ++WaveIndex;
    const int32_t levelTotal = Storage::LevelTotal.Get();
    const bool last = WaveIndex == MaxWaveCount();
    {
        // The wave's rewards (its kills' coins, its loot, a key world's key) go with the wave, so a
        // kill now neither loses them nor fights it again.
        engine::Prefs::Group save;
        Save();
        if (const ResourceMgr* mgr = ResourceMgr::Instance()) mgr->Save();
        // With a level total of 3 an ordinary wave pays 14 and the last one 29.
        PayLoot(levelTotal + (last ? LAST_WAVE_LOOT_BONUS : WAVE_LOOT_BONUS));
        KeyReward::OfferForWave(levelTotal, WaveIndex);
    }
    // Uses the total before it is raised below: after 7 won waves the next win reports
    // "WaveCompleted_7". A failure does not raise the total, so retries report the same number.
    Analytics::CustomEvent(WAVE_COMPLETED_EVENT + std::to_string(Storage::WavesTotal.Get()));
    if (last) {
        Analytics::GameFinished(true, 0, std::to_string(levelTotal));
        StartRoutine(DelayedAdvanceWorld());
    } else {
        OnWaveWon.Invoke();
        StartRoutine(DelayedPrepareWave());
    }
    Storage::WavesTotal.Set(Storage::WavesTotal.Get() + 1);
    PlayConfetti();
    WaveEndEvent.Raise();
    WaveWinEvent.Raise();
}

void TowerDefense::PayLoot(int32_t amount) {
    ::LootSpawner* loot = LootSpawner.Get();
    if (!loot) return;
    // The spawner is moved in front of the arena before each payout; an arena without one pays
    // nothing.
    loot->transform().SetPosition(transform().LocalPosition() + LOOT_DISTANCE * glm::vec3(0, 0, 1));
    loot->Spawn(amount, {0, 5, 0});
}

void TowerDefense::ShowLives(int32_t lives) {
    // The line is stored even without a text of the arena's own, because LivesLine hands it to
    // other readers.
    _livesLine = LIVES_TEXT_PREFIX + std::to_string(lives);
    if (engine::Text* text = LivesText.Get()) text->SetText(_livesLine);
}

void TowerDefense::PlayConfetti() {
    for (const auto& ref : ConfettiPS) BattleEffects::Play(ref.Get());
}

void TowerDefense::OnWaveFail() {
    // Cleared before the enemies die, so that the last of those deaths does not finish the wave as
    // won.
    _waveActive = false;
    // Walked from the end, with the size checked each turn, because a death may remove entries
    // through RemoveAlive. Removing entry i does not shift the lower ones still to be visited.
    for (int i = int(AliveEnemies.size()) - 1; i >= 0; --i) {
        if (size_t(i) >= AliveEnemies.size()) continue;
        Enemy* enemy = AliveEnemies[size_t(i)].Get();
        if (!enemy) {
            AliveEnemies.erase(AliveEnemies.begin() + i);
            continue;
        }
        enemy->Die(false);
    }
    // A release loop left running would start enemies of the wave prepared next, before the player
    // starts it.
    StopRoutine(_spawning);
    _spawning = {};
    StartRoutine(DelayedPrepareWave());
    WaveEndEvent.Raise();
    Analytics::CustomEvent(WAVE_FAILED_EVENT + std::to_string(Storage::WavesTotal.Get()));
    BattleEffects::Sound(FxType::LEVEL_FAILED, 1.0f);
    WaveFailEvent.Raise();
}

// Reached by the delay after the last win, or from PrepareWave when the loaded index is already
// past the last wave. The event comes last, so listeners find the field empty and the index at 0.
void TowerDefense::AdvanceWorld() {
    ClearTowers();
    GiveBackAlive();
    _wavePrepared = false;
    WaveIndex = 0;
    // Not saved here: the world's advance stores the cleared battle with the next world, so a kill
    // in between finds the last wave won and moves on at the next start.
    OnAllWavesEnded.Raise();
}

engine::Routine TowerDefense::DelayedPrepareWave() {
    // During the pause no wave is prepared or active, so AtRest is false and StartWave refuses.
    co_await engine::WaitForSeconds{PREPARE_DELAY};
    PrepareWave();
}

engine::Routine TowerDefense::DelayedAdvanceWorld() {
    co_await engine::WaitForSeconds{ADVANCE_DELAY};
    AdvanceWorld();
}

}  // namespace TD
