#pragma once

// Registers the player character, its weapon, camera, controls, wood pile and pickables with the
// type registry.
void RegisterPlayerTypes();
