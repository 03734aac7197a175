#pragma once

#include "engine/core/event.h"

// What every layer hears of the world's progress. Level and GMgr, at the top, raise these; the
// stations, the player and the battle below listen, so none of them reaches up to the world.
class WorldEvents {
public:
    // The world's saved state is in place; the stations show it.
    static engine::Event<> OnWorldLoaded;
    // Raised right after OnWorldLoaded, for what reads what the first listeners set up.
    static engine::Event<> OnAfterWorldLoaded;
    // The game moved on to the next world; everything resets its per-world state.
    static engine::Event<> OnNextWorldLoaded;
    // The lab opened one more step; counters and market rows check whether they show.
    static engine::Event<> NewUnlockEvent;
    // Stages opened by the lab; outlives the world controller, as the lab's progress does.
    static inline int UnlockIndex = 0;
};
