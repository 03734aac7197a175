#pragma once

#include "engine/core/event.h"

// The class-wide events of the economy. MarketUI keeps their names as its own.
class EconomyEvents {
public:
    // Raised by the market after each sale of wood.
    static engine::Event<> WoodSoldEvent;
};
