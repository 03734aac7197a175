/*
 * Keeps one subscription per item, keyed by its instance id, so listening to the same item again
 * replaces the earlier handler.
 */
#include "game/player/pickable_landings.h"

#include "game/player/pickable.h"

void PickableLandings::Listen(Pickable& item, Handler handler) {
    const uint64_t key = item.GetInstanceID();
    _tokens[key] =
        item.OnDelivery.Subscribe([this, key, handler = std::move(handler)](Pickable& p, int32_t amount) {
            // Unsubscribed first: a landing is heard once.
            _tokens.erase(key);
            handler(p, amount);
        });
}
