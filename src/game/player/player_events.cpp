/*
 * Holds the single swing event that PlayerController refers to by reference.
 */
#include "game/player/player_events.h"

engine::Event<> PlayerEvents::OnSwingEnded;
