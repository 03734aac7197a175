#pragma once

#include "engine/engine_systems.h"

namespace engine {
class Runtime;
}

// The game's runtime: the engine systems asked for, with the game's physics layers named on them.
// The program and the test fixtures build theirs here.
void AddGameSystems(engine::Runtime& rt, const engine::EngineSystems& systems);
