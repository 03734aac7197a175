#pragma once

// Registers every game component and asset class with the type registry, with its creation order.
void RegisterGameTypes();
