#pragma once

// Registers the upgrade, generator, mine and carrier components with their creation order.
void RegisterStationTypes();
