#pragma once

#include "engine/core/event.h"

// The class-wide events of the player. PlayerController keeps their names as its own.
class PlayerEvents {
public:
    // Raised when a swing starts and when it ends; a hit object waits for it to take the next hit.
    static engine::Event<> OnSwingEnded;
};
