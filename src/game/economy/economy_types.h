#pragma once

// Registers the resource economy (resources, construction sites, generators, the mine, the market
// and the upgrades) with the type registry.
void RegisterEconomyTypes();
