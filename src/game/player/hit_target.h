#pragma once

#include "engine/core/behaviour.h"

// Something besides an enemy that the character's swing hurts (the harvest's Damagable), so the
// character can tell a target without knowing the folders above it.
class HitTarget : public engine::Behaviour {};
