#pragma once

// Registers the pools and poolable components with the type registry.
void RegisterSharedTypes();
