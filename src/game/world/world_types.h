#pragma once

// Registers the world controller, the game manager, the lab's stages, health and loot with the
// type registry.
void RegisterWorldTypes();
