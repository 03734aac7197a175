#pragma once

#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/tween/sequence.h"
#include "game/player/hit_target.h"

namespace engine {
class Collider;
}

class Fragmentable;
class Resource;
class ResourceSpawnPoint;
class Weapon;

// A tree, rock or the like that the player's weapon takes apart: one hit per swing, each hit
// throwing items to the player and showing "+N"; at zero hit points it stops colliding, shrinks
// away and is removed, freeing its spawn point.
class Damagable final : public HitTarget {
public:
    static constexpr const char* ITEM_TEMPLATE = "PickableWood";
    static constexpr float SPAWN_HEIGHT = 2.0f;
    static constexpr float SHRINK_DELAY = 1.0f;

    engine::Event<> OnHitEvent;
    ::Resource* Resource = nullptr;
    int32_t Health = 1;
    int32_t ResourcePerHit = 1;
    engine::Ref<engine::Transform> Dissaperable;
    engine::Ref<engine::Collider> Collider;
    engine::Ref<engine::Collider> Trigger;
    float RemoveDelay = 1;
    engine::Ref<ResourceSpawnPoint> OccupiedSlot;
    ::Fragmentable* Fragmentable = nullptr;
    bool damageThrottle = false;
    bool IsResource = false;

    static void Describe(engine::Fields<Damagable>& f);

    int32_t combinedResourcePerHit() const { return ResourcePerHit; }
    void Die();
    void DisableThrottle();
    // What one accepted hit of this weapon does; the trigger calls it.
    void Hit(const Weapon& weapon);

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Squash();
    void ThrowItems(int32_t count, int32_t amountEach);
    void ShowPopup(int32_t amount);
    std::string ItemTemplate() const;

    engine::Subscription _swingEnded;
    engine::Sequence _shrink;
};
