#pragma once

#include <cstdint>

class Resource;

// What gems buy: once the hammers are spent, the city sells one more for a price set in content.
// The gems paid and the hammer bought are stored in one write, so a kill at any moment neither
// loses, refunds nor pays twice.
class HammerPurchase {
public:
    // Whether the offer stands: no hammer is left to spend.
    static bool Offered();
    // Whether gems pay price: a count read from the store (one never loaded cannot be saved, so it
    // pays nothing) holding at least price, and a price of 1 … Storage::MAX_COUNT.
    static bool Affordable(const Resource& gems, int32_t price);
    // Takes price gems and adds one hammer in one write; false, and nothing written, while the offer
    // does not stand or the gems fall short.
    static bool Buy(Resource& gems, int32_t price);
};
