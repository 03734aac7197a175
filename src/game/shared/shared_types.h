#pragma once

// Registers the pools, the poolable components and the resource asset with the type registry.
void RegisterSharedTypes();
