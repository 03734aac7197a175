/*
 * Defines the static event that the header declares; it is shared by all arenas, not held per
 * instance.
 */
#include "game/world/arena.h"

engine::Event<> Arena::OnAllWavesEnded;
