#pragma once

// Registers the resource economy (the harvest, construction sites, generators, the mine, the market
// and the upgrades) with the type registry.
void RegisterEconomyTypes();
