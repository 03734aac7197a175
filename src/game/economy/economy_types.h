#pragma once

// Registers the resource economy (resources, pickables, construction sites) components with their creation
// order.
void RegisterEconomyTypes();
