#pragma once

// Registers the world controller, its stages and the things the player hits with the type registry.
void RegisterWorldTypes();
