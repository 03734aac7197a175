/*
 * Keeps harvestables standing on the spawn points and drives the loading, saving and resetting of
 * the resource kinds. A point announces itself through SpawnPointReady and enters both point
 * lists; SpawnRemaining then fills the gap below SpawnedMaxCount one object at a time. SpawnOne
 * takes a point off the free list and stores it in the new object's OccupiedSlot, from where
 * ResourceDestroyed brings it back and starts a delayed refill. Saves and loads follow the
 * SaveLoadMgr broadcasts, with RepeatedSave adding a timed save.
 */
#include "game/economy/resource_mgr.h"

#include <algorithm>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/core/core_events.h"
#include "game/core/save_load_mgr.h"
#include "game/economy/damagable.h"
#include "game/economy/economy_events.h"
#include "game/economy/resource_spawn_point.h"
#include "game/shared/content_warning.h"
#include "game/shared/resource.h"

namespace {
// Bounds in seconds of the pause between two spawns of the same SpawnRemaining run.
constexpr float kNextSpawnMin = 4.0f;
constexpr float kNextSpawnMax = 5.0f;
// Bounds in seconds of the wait between a harvestable's death and the refill it starts.
constexpr float kRespawnMin = 5.0f;
constexpr float kRespawnMax = 6.0f;
constexpr int32_t kDebugCoins = 50;

template <class T>
bool Holds(const std::vector<engine::Ref<T>>& list, const T* item) {
    return std::ranges::any_of(list, [item](const engine::Ref<T>& r) { return r.Get() == item; });
}

template <class T>
void DropDead(std::vector<engine::Ref<T>>& list) {
    std::erase_if(list, [](const engine::Ref<T>& r) { return !r; });
}
}  // namespace

void ResourceMgr::Describe(engine::Fields<ResourceMgr>& f) {
    // Kinds outside the catalogue are never loaded, so their saves leave the stored count alone.
    f.Field("AllResources", &ResourceMgr::AllResources, engine::Range{1, MAX_RESOURCES});
    f.Field("SpawnablePrefabs", &ResourceMgr::SpawnablePrefabs);
    f.Field("SpawnedMaxCount", &ResourceMgr::SpawnedMaxCount);
}

void ResourceMgr::SingletonAwake() {
    // Null entries must go before the Load below, because the loops over AllResources dereference
    // each entry without a check.
    std::erase(AllResources, nullptr);
    if (SpawnablePrefabs.empty())
        ContentWarning(gameObject(), "ResourceMgr", "SpawnablePrefabs is empty; spawn points stay bare");
    if (SpawnedMaxCount < 1)
        ContentWarning(gameObject(), "ResourceMgr", "SpawnedMaxCount is below 1; nothing is spawned");
    _onSave = SaveLoadMgr::OnSave.Subscribe([this] { Save(); });
    _onLoad = SaveLoadMgr::OnLoad.Subscribe([this] { Load(); });
    _onNextWorld = CoreEvents::OnNextWorldLoaded.Subscribe([this] { ResetState(); });
    _onResourceDestroyed =
        EconomyEvents::ResourceDestroyed.Subscribe([this](Damagable& d) { OnResourceDestroyed(d); });
    _onSpawnPointReady =
        EconomyEvents::SpawnPointReady.Subscribe([this](ResourceSpawnPoint& p) { AddResourceSpawn(p); });
    Load();
}

void ResourceMgr::OnEnable() {
    // Routines need an enabled owner, so the save cycle starts here rather than at creation.
    if (Instance() == this) StartRoutine(RepeatedSave());
}

Resource* ResourceMgr::Get(std::string_view name) {
    const ResourceMgr* mgr = Instance();
    return mgr ? mgr->Find(name) : nullptr;
}

Resource* ResourceMgr::Find(std::string_view name) const {
    // Searches in list order, so of two kinds with the same name the first is returned.
    for (Resource* r : AllResources)
        if (r->Name == name) return r;
    return nullptr;
}

int32_t ResourceMgr::ExistingCount() const {
    return int32_t(allSpawnPoints.size()) - int32_t(availableSpawnPoints.size());
}

void ResourceMgr::AddResourceSpawn(ResourceSpawnPoint& point) {
    // A point raises SpawnPointReady each time it is enabled, so repeats are expected. The test is
    // against allSpawnPoints because an occupied point is absent from the free list and would
    // otherwise be offered again while its object still stands.
    if (Holds(allSpawnPoints, &point)) return;
    allSpawnPoints.emplace_back(&point);
    availableSpawnPoints.emplace_back(&point);
    StartRoutine(SpawnRemaining(0.0f));
}

engine::Routine ResourceMgr::SpawnRemaining(float delay) {
    co_await engine::WaitForSeconds{delay};
    // Counted once: routines started together each aim at the gap they saw.
    const int32_t remaining = SpawnedMaxCount - ExistingCount();
    // With SpawnedMaxCount 3 and one point occupied this makes two passes. At or above the
    // maximum, remaining is zero or negative and nothing is spawned.
    for (int32_t i = 0; i < remaining; ++i) {
        // A point removed from the scene is forgotten rather than spawned on.
        DropDead(availableSpawnPoints);
        // Tested on every pass, since other routines can use up the free points during the wait
        // below and PickSpawnIndex needs at least one.
        if (availableSpawnPoints.empty() || SpawnablePrefabs.empty()) co_return;
        SpawnOne();
        co_await engine::WaitForSeconds{engine::Random::Range(kNextSpawnMin, kNextSpawnMax)};
    }
}

// Returns an index into availableSpawnPoints, which must not be empty. With four free points,
// candidates is 3 and the choice falls on index 0, 1 or 2; freed points are appended, so the one
// left out is the latest addition.
int ResourceMgr::PickSpawnIndex() const {
    const int available = int(availableSpawnPoints.size());
    // The last free point is only taken when it is the only one.
    if (available == 1) return 0;
    const int candidates = available - 1;
    if (!_harvested) return engine::Random::Range(0, candidates);
    // Regrowth favours the free points nearest the last felled one, so the patch the player works
    // stays wooded instead of thinning out while the far points fill.
    std::vector<int> order(size_t(candidates), 0);
    // Indices are sorted instead of the points, so the result still fits the unsorted list that
    // SpawnOne erases from.
    for (int i = 0; i < candidates; ++i) order[size_t(i)] = i;
    // Squared distance on the ground plane: height is ignored, and the root is not needed to
    // compare. It dereferences the points directly, relying on the DropDead call made just before
    // SpawnOne.
    const auto away = [this](int i) {
        const glm::vec3 d = availableSpawnPoints[size_t(i)]->transform().Position() - _lastHarvest;
        return d.x * d.x + d.z * d.z;
    };
    // Not the range form: the browser build's library has none.
    std::sort(order.begin(), order.end(), [&](int a, int b) { return away(a) < away(b); });
    // With five candidates the pick is among the nearest three; with two it is between those two.
    return order[size_t(engine::Random::Range(0, std::min(candidates, kNearChoices)))];
}

void ResourceMgr::SpawnOne() {
    const int index = PickSpawnIndex();
    // The pointer is taken before the erase, which shifts the later entries and makes the index
    // stale.
    ResourceSpawnPoint* point = availableSpawnPoints[size_t(index)].Get();
    availableSpawnPoints.erase(availableSpawnPoints.begin() + index);

    const engine::TemplateRef& prefab =
        SpawnablePrefabs[size_t(engine::Random::Range(0, int(SpawnablePrefabs.size())))];
    engine::GameObject* gob = prefab.Instantiate(nullptr, false);
    gob->transform().SetPosition(point->transform().Position());
    gob->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Damagable* damagable = gob->GetComponent<Damagable>();
    // Without a Damagable there would be no death to free the point, so the object is destroyed
    // and the point goes back on the free list. The pass still counts in SpawnRemaining's loop.
    if (!damagable) {
        ContentWarning(*gob, "ResourceMgr", "spawnable template " + prefab.Name() + " has no Damagable");
        engine::Destroy(gob);
        availableSpawnPoints.emplace_back(point);
        return;
    }
    damagable->OccupiedSlot = engine::Ref<ResourceSpawnPoint>(point);
    damagable->IsResource = true;
    existingResources.emplace_back(damagable);
    // Comes last, so the position, the slot and the list entry are in place before this call
    // activates the object.
    gob->SetActive(true);
}

void ResourceMgr::OnResourceDestroyed(Damagable& resource) {
    const auto it =
        std::ranges::find_if(existingResources, [&](const auto& r) { return r.Get() == &resource; });
    // Also makes a second report of the same death harmless: the entry is already erased, so the
    // point is not freed twice.
    if (it == existingResources.end()) return;
    existingResources.erase(it);
    _lastHarvest = resource.transform().Position();
    _harvested = true;
    // A slot whose point is gone yields null and is not put back, yet the refill below still
    // starts and may use another point.
    if (ResourceSpawnPoint* slot = resource.OccupiedSlot.Get()) availableSpawnPoints.emplace_back(slot);
    StartRoutine(SpawnRemaining(engine::Random::Range(kRespawnMin, kRespawnMax)));
}

void ResourceMgr::Save() const {
    for (const Resource* r : AllResources) r->Save();
}

void ResourceMgr::Load() {
    for (Resource* r : AllResources) r->Load();
}

// Saves at once, so the emptied counts do not wait for the next timed save. The kept kind is saved
// too, with its count unchanged.
void ResourceMgr::ResetState() {
    for (Resource* r : AllResources)
        if (r->Name != KEPT_BETWEEN_WORLDS) r->ResetState();
    Save();
}

engine::Routine ResourceMgr::RepeatedSave() {
    for (;;) {
        // The wait comes first, so the first timed save is one full interval after the routine
        // starts.
        co_await engine::WaitForSeconds{SAVE_INTERVAL};
        Save();
    }
}

void ResourceMgr::DebugAdd50Money() {
    ChangeCoins(kDebugCoins);
}

void ResourceMgr::DebugRemove50Money() {
    ChangeCoins(-kDebugCoins);
}

// Removal is an Add with a negative amount. Without a kind named "Coin" nothing happens.
void ResourceMgr::ChangeCoins(int32_t amount) {
    for (Resource* r : AllResources)
        if (r->Name == "Coin") r->Add(amount);
}
