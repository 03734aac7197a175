#pragma once

#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "engine/core/event_list.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/resource_cost.h"
#include "game/player/pickable_landings.h"

class Pickable;

// A construction site. While the player stands in its area it pulls the resource from the player
// batch by batch, one flying item per batch, lowers the remaining cost as items land and, once
// nothing is owed, runs its scene-authored finish list. The remaining cost is saved per site.
class Deliverable final : public engine::Behaviour {
public:
    static constexpr const char* KEY_PREFIX = "DeliverableCostLeft";
    static constexpr float MAX_PAY_INTERVAL = 0.05f;
    static constexpr float VIBRATION_THROTTLE = 0.1f;
    static constexpr float LANDING_HEIGHT = 2.0f;
    static constexpr float DESPAWN_TIME = 0.35f;

    engine::Event<> OnDeliveryStart;
    int32_t ID = 0;
    int32_t StartingCosts = 0;
    engine::EventList OnFinished;
    ResourceCost Cost;
    engine::Ref<engine::Text> ResourceText;
    engine::Ref<engine::Image> ResourceIcon;
    engine::Ref<engine::Collider> Collider;
    engine::Ref<engine::Collider> Trigger;
    bool IsDisabled = false;
    bool DisableInflation = false;
    bool CountingUp = false;

    static void Describe(engine::Fields<Deliverable>& f);

    // Items per batch for what is still owed, and the seconds between batches for a full cost.
    static int32_t BatchSize(int32_t costLeft);
    static float PayInterval(int32_t fullCost);
    static std::string KeyFor(int32_t id);
    // StartingCosts grown by the world's site-cost curve; a site that keeps its state keeps its price.
    int32_t WorldCost() const;
    std::string Key() const { return KeyFor(ID); }
    bool IsFinished() const { return Cost.CostLeft <= 0; }
    bool IsPlayerInArea() const { return _isPlayerInArea; }
    bool IsDelivering() const { return !_deliverCoroutine.IsNull(); }

    void Initialize();
    void Load();
    void Save() const;
    void ResetState(bool force);
    void ResetCosts(const ResourceCost& cost);
    void TryStartingDelivery();
    void UpdateText();
    void OnConstructionFinished(bool ignoreVibration);
    void Despawn();
    void AttackVibrationThrottle();

    engine::Routine Deliver(float startDelay);
    void OnDelivery(Pickable& pickable, int32_t amount);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void Awake() override;

private:
    bool PayOneBatch();
    void Land(int32_t amount);
    void StopDelivery();

    engine::RoutineHandle _deliverCoroutine;
    bool _isPlayerInArea = false;
    bool _finished = false;
    float attackVibrationThrottle = 0.0f;
    PickableLandings _landings;
    engine::Subscription _onWorldLoaded;
};
