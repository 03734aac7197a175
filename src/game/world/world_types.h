#pragma once

// Registers the world controller, the game manager, the world row of the heads-up display, health
// and loot with the type registry.
void RegisterWorldTypes();
