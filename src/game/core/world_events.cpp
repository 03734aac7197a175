/*
 * Defines the shared world events once; UnlockIndex is defined inline instead.
 */
#include "game/core/world_events.h"

engine::Event<> WorldEvents::OnWorldLoaded;
engine::Event<> WorldEvents::OnAfterWorldLoaded;
engine::Event<> WorldEvents::OnNextWorldLoaded;
engine::Event<> WorldEvents::NewUnlockEvent;
