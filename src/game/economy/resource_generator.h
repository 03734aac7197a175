#pragma once

#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "game/economy/station_state.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
}  // namespace engine

class Resource;

// A station that makes one unit every IncrementInterval seconds into its own store, up to
// MaxCount; the player standing in its area is handed the store in batches of flying wood. Both
// figures are the current values of two upgrades.
class ResourceGenerator final : public engine::Behaviour {
public:
    static constexpr const char* KEY_PREFIX = "ResourceGenerator";
    static constexpr const char* ITEM_TEMPLATE = "PickableWood";
    static constexpr const char* SAWING_STATE = "SawingState";
    static constexpr int SAWING_FULL = 1;
    static constexpr int SAWING_HANDING_OVER = 2;
    static constexpr float HAND_OVER_INTERVAL = 0.01f;
    static constexpr float SAWING_START_DELAY = 1.25f;
    static constexpr float ITEM_HEIGHT = 2.0f;
    static constexpr float BOUNCE_SCALE = 1.25f;
    static constexpr float BOUNCE_TIME = 0.2f;

    int32_t ID = 0;
    ::Resource* Resource = nullptr;
    int32_t Count = 0;
    StationState Station;
    engine::Ref<engine::AudioSource> SawingAudio;
    engine::Ref<engine::Animator> Animator;

    static void Describe(engine::Fields<ResourceGenerator>& f);

    // Units per flying item for what is in store.
    static int32_t BatchSize(int32_t count);
    static std::string KeyFor(int32_t id);
    std::string Key() const { return KeyFor(ID); }
    std::string ItemTemplate() const;
    int32_t MaxCount() const;
    float IncrementInterval() const;
    bool IsHandingOver() const { return !_deliverCoroutine.IsNull(); }

    void Increment();
    void Decrement(int32_t amount);
    // The wood carrier takes units out (a negative amount puts them back): they stay in the
    // saved store until Settle says they are in the mine, as the carrier's load is not saved.
    void Lend(int32_t amount);
    void Settle(int32_t amount);
    int32_t Lent() const { return _lent; }
    void UpdateText();
    void Save() const;
    void Load();
    void ResetState();
    void OnUpgrade();

    engine::Routine Deliver();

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
    // Capacity and interval both come from upgrades; without them the station makes nothing.
    bool CanProduce();
    void SetSawingState(int state);
    void StartSawingSoon();
    void StopSawing();
    engine::Routine StartSawingAfter(float delay);

    engine::RoutineHandle _deliverCoroutine;
    engine::RoutineHandle _sawingStart;
    int32_t _lent = 0;
    bool _warned = false;
    engine::Subscription _maxBought;
    engine::Subscription _incrementBought;
    engine::Subscription _onSave;
    engine::Subscription _onLoad;
    engine::Subscription _onNextWorld;
};
