#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/content/template_ref.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "game/core/singleton_behaviour.h"

class Damagable;
class Resource;
class ResourceSpawnPoint;

// Knows every resource: loads them at creation, saves them every SAVE_INTERVAL seconds and on the
// save broadcast, and empties all but "Gem" at the next world. Also keeps up to SpawnedMaxCount
// harvestable objects standing on the registered spawn points, respawning after each death.
class ResourceMgr final : public SingletonBehaviour<ResourceMgr> {
public:
    static constexpr float SAVE_INTERVAL = 10.0f;
    static constexpr const char* KEPT_BETWEEN_WORLDS = "Gem";
    static constexpr int64_t MAX_RESOURCES = 64;

    std::vector<Resource*> AllResources;
    std::vector<engine::TemplateRef> SpawnablePrefabs;
    std::vector<engine::Ref<ResourceSpawnPoint>> allSpawnPoints;
    std::vector<engine::Ref<ResourceSpawnPoint>> availableSpawnPoints;
    std::vector<engine::Ref<Damagable>> existingResources;
    int32_t SpawnedMaxCount = 3;

    static void Describe(engine::Fields<ResourceMgr>& f);

    // The kind whose Name matches, from the live manager; nullptr without one or for an unknown name.
    static Resource* Get(std::string_view name);
    Resource* Find(std::string_view name) const;

    // Occupied spawn points.
    int32_t ExistingCount() const;

    void AddResourceSpawn(ResourceSpawnPoint& point);
    engine::Routine SpawnRemaining(float delay);
    // A dying harvestable this manager spawned frees its point; anything else is ignored.
    void OnResourceDestroyed(Damagable& resource);

    void Save() const;
    void Load();
    void ResetState();
    engine::Routine RepeatedSave();

    void DebugAdd50Money();
    void DebugRemove50Money();

private:
    void SingletonAwake() override;
    void OnEnable() override;

    void SpawnOne();
    int PickSpawnIndex() const;
    void ChangeCoins(int32_t amount);

    // Regrowth picks among this many free points nearest the last felled harvestable.
    static constexpr int kNearChoices = 3;
    glm::vec3 _lastHarvest{0.0f};
    bool _harvested = false;
    engine::Subscription _onSave;
    engine::Subscription _onLoad;
    engine::Subscription _onNextWorld;
    engine::Subscription _onResourceDestroyed;
    engine::Subscription _onSpawnPointReady;
};
