/*
 * Charges the player when an item takes off, while its landing is booked separately through
 * CostLeft.
 */
#include "game/economy/resource_cost.h"

#include <algorithm>

#include "game/shared/resource.h"

void ResourceCost::Describe(engine::Fields<ResourceCost>& f) {
    f.Field("Resource", &ResourceCost::Resource);
    f.Field("Cost", &ResourceCost::Cost);
}

bool ResourceCost::Deliver(int32_t amount) {
    if (!Resource || Resource->Count < amount || CostLeft <= 0 || AnimationCostLeft <= 0) return false;
    Resource->Subtract(amount);
    AnimationCostLeft -= amount;
    return true;
}

// With 6 still to land and 2 not yet sent, a request for 5 becomes 2.
int32_t ResourceCost::ValidateAmount(int32_t amount) const {
    return std::min({amount, CostLeft, AnimationCostLeft});
}
