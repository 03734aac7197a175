#pragma once

// Registers the game's interface components with the type registry.
void RegisterGameUiTypes();
