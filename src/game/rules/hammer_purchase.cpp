/*
 * Sells one hammer for gems while none is held; Buy tests both conditions before it changes
 * anything, and the hammer it adds ends the offer, so an immediate second call returns false.
 */
#include "game/rules/hammer_purchase.h"

#include "engine/prefs/prefs.h"
#include "game/core/storage.h"
#include "game/shared/resource.h"

bool HammerPurchase::Offered() {
    return Storage::Hammers.Get() == 0;
}

bool HammerPurchase::Affordable(const Resource& gems, int32_t price) {
    return gems.Loaded() && price >= 1 && price <= Storage::MAX_COUNT && gems.Count >= price;
}

bool HammerPurchase::Buy(Resource& gems, int32_t price) {
    if (!Offered() || !Affordable(gems, price)) return false;
    engine::Prefs::Group together;
    gems.Subtract(price);
    Storage::Hammers.Add(1);
    return true;
}
