#pragma once

// Registers the app managers, start-up scripts and the constants asset with the type registry.
void RegisterCoreTypes();
