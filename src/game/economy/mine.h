#pragma once

#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "game/economy/station_state.h"
#include "game/player/pickable_landings.h"

namespace engine {
class Collider;
}  // namespace engine

class Pickable;
class Resource;

// Turns wood into iron: the player (or the wood carrier) fills it with wood up to its wood
// capacity, every IncrementInterval seconds it turns 2 wood into 1 iron up to its iron capacity,
// and the player standing in its area hands wood over and takes all the iron out.
class Mine final : public engine::Behaviour {
public:
    static constexpr const char* WOOD_KEY_PREFIX = "MineWoodCount";
    static constexpr const char* IRON_KEY_PREFIX = "MineIronCount";
    static constexpr int32_t WOOD_PER_IRON = 2;
    static constexpr float MAX_INTAKE_INTERVAL = 0.05f;
    static constexpr float HAND_OVER_INTERVAL = 0.05f;
    static constexpr float VIBRATION_THROTTLE = 0.1f;
    static constexpr float ITEM_HEIGHT = 2.0f;

    int32_t ID = 0;
    // Its output is the iron; the wood it takes in has a label of its own.
    StationState Station;
    StationState::Label WoodLabel;
    Resource* WoodResource = nullptr;
    Resource* IronResource = nullptr;
    int32_t WoodCount = 0;
    int32_t IronCount = 0;
    // Room for wood, less the wood already flying in.
    int32_t animationWoodLeft = 0;
    float attackVibrationThrottle = 0;

    static void Describe(engine::Fields<Mine>& f);

    std::string WoodKey() const;
    std::string IronKey() const;
    int32_t WoodMaxCount() const;
    int32_t IronMaxCount() const;
    float IncrementInterval() const;
    int32_t WoodInFlight() const { return _woodInFlight; }

    void Increment();
    void ForceDelivery(int32_t amount);
    void UpdateDelivery();
    void UpdateText();
    void Save() const;
    void Load();
    void ResetState();
    void OnDelivery(Pickable& pickable, int32_t amount);
    void AttackVibrationThrottle();

    engine::Routine Deliver(float startDelay);
    engine::Routine Receive();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool HasCapacity();
    void RefreshRoom();
    void IntakeOneBatch();
    void HandOverIron();
    void StopRoutines();

    engine::RoutineHandle _deliverCoroutine;
    engine::RoutineHandle _receiveCoroutine;
    int32_t _woodInFlight = 0;
    bool _warned = false;
    PickableLandings _landings;
    engine::Subscription _onNextWorld;
    engine::Subscription _capacityBought;
};
