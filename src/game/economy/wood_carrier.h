#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "game/player/pickable_landings.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

class Mine;
class Pickable;
class Resource;
class ResourceGenerator;

// A worker that walks a loop of waypoints on its own, loading wood from a generator's store at
// the last waypoint and unloading it into the mine at the first.
class WoodCarrier final : public engine::Behaviour {
public:
    static constexpr float ARRIVAL_DISTANCE = 0.2f;
    static constexpr float WAYPOINT_PAUSE = 2.5f;
    static constexpr float TURN_RATE = 10.0f;
    static constexpr float ITEM_INTERVAL = 0.05f;
    static constexpr float ITEM_HEIGHT = 2.0f;
    static constexpr float IDLE_FADE = 0.25f;
    static constexpr float MOVE_FADE = 0.05f;

    engine::Ref<::ResourceGenerator> ResourceGenerator;
    engine::Ref<Mine> MineralGenerator;
    float Speed = 2;
    engine::Ref<engine::Animator> Animator;
    engine::Ref<engine::Transform> Worker;
    std::vector<engine::Ref<engine::Transform>> Waypoints;
    int32_t _waypointIndex = 0;
    bool _isPaused = false;
    ::Resource* Resource = nullptr;
    int32_t InventoryCapacity = 10;
    int32_t CurrentInventory = 0;
    // The visible load, shown while the inventory is not empty.
    engine::Ref<engine::GameObject> HoldingObject;

    static void Describe(engine::Fields<WoodCarrier>& f);

    engine::Routine PauseMovement(float delay);
    void OnReceiveSpot();
    void OnDeliverSpot();
    engine::Routine Receive(float startDelay);
    engine::Routine Deliver(float startDelay);
    void OnReceived(Pickable& pickable, int32_t amount);
    void OnDelivered(Pickable& pickable, int32_t amount);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Waypoints, the worker, the carried kind and a capacity; without them the carrier stands still.
    bool IsConfigured() const;
    void Walk(engine::Transform& worker, const glm::vec3& target);
    void CrossFade(const char* state, float duration);
    void ShowLoad(bool shown);
    Pickable* SpawnItem() const;

    bool _configured = false;
    PickableLandings _landings;
};
