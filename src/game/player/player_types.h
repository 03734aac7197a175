#pragma once

// Registers the player character, its weapon, camera, wood pile and pickables with the type registry.
void RegisterPlayerTypes();
