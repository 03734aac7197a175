/*
 * Gives the world's shared static events their single definitions.
 */
#include "game/world/world_events.h"

engine::Event<> WorldEvents::OnWorldAdvanced;
engine::Event<> WorldEvents::BattleStarted;
engine::Event<> WorldEvents::OnAllWavesEnded;
