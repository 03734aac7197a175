#include "game/economy/economy_events.h"

engine::Event<> EconomyEvents::WoodSoldEvent;
