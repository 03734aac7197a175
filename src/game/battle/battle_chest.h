/*
 * Declares a chest that is used again for each drop, with the timings of its fall, landing,
 * opening and sinking. Times are in seconds and heights in world units.
 */
#pragma once

#include <cstdint>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "game/battle/battle_events.h"

namespace engine {
class Animator;
class Collider;
class ParticleSystem;
class Transform;
}  // namespace engine

// Lives in the global namespace, so code inside TD names it ::Resource.
class Resource;

namespace TD {

// A chest that drops from the sky, bursts into gems when the player's weapon hits it, and sinks.
class BattleChest final : public engine::Behaviour {
public:
    static constexpr float DROP_HEIGHT = 15.0f;
    static constexpr float DROP_TIME = 0.4f;
    // The vertical scale at the deepest point of the landing; 1 is full height.
    static constexpr float SQUASH = 0.2f;
    static constexpr float SQUASH_TIME = 0.2f;
    static constexpr float SETTLE_TIME = 1.0f;
    static constexpr float OPEN_DELAY = 0.5f;
    static constexpr float GEM_INTERVAL = 0.01f;
    static constexpr float GEM_LIFT = 2.0f;
    static constexpr float SINK_DELAY = 3.0f;
    static constexpr float SINK_DEPTH = -5.0f;
    static constexpr float SINK_TIME = 1.0f;

    // A reference to the shared event, not one for each chest; it carries no argument, so a
    // listener cannot tell which chest sank.
    static inline engine::Event<>& BattleChestDespawned = BattleEvents::BattleChestDespawned;

    // The member hides the type of the same name inside the class, so the type has to be written
    // with engine:: here.
    engine::Ref<engine::Animator> Animator;
    engine::Ref<engine::ParticleSystem> PS;
    engine::Ref<engine::ParticleSystem> InsidePS;
    engine::Ref<engine::Collider> Collider;
    engine::Ref<engine::Transform> Top;
    // Read at the hit for the payment and again while gems are thrown, so it must not change in
    // between if the two are to match.
    int32_t RewardAmount = 0;

    static void Describe(engine::Fields<BattleChest>& f);

    void SpawnChest(int32_t rewardAmount);
    void OnChestHit();
    engine::Routine DelayedLootSpawn(::Resource* gems);

    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Land();
};

}  // namespace TD
