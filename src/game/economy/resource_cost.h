#pragma once

#include <cstdint>

#include "engine/core/type_registry.h"

class Resource;

// What a construction site asks for and how much of it is still owed. AnimationCostLeft runs
// ahead of CostLeft by the items already taken from the player and still in the air.
struct ResourceCost {
    ::Resource* Resource = nullptr;
    int32_t Cost = 0;
    int32_t CostLeft = 0;
    int32_t AnimationCostLeft = 0;

    static void Describe(engine::Fields<ResourceCost>& f);

    void Initialize() { CostLeft = AnimationCostLeft = Cost; }
    void Load(int32_t costLeft) { CostLeft = AnimationCostLeft = costLeft; }
    // Takes amount from the player's count for an item about to fly; refuses (changing nothing)
    // when the player holds less or nothing is owed.
    bool Deliver(int32_t amount);
    int32_t ValidateAmount(int32_t amount) const;
    // An item has landed.
    void OnDelivery(int32_t amount) { CostLeft -= amount; }
};
