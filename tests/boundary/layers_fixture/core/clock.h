#pragma once

// Core reaching up to the world.
#include "game/world/level.h"
