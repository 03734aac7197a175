#pragma once

// Registers the game managers, start-up scripts and the constants asset with the type registry.
void RegisterCoreTypes();
