#pragma once

// Registers every game component and asset class with the type registry, folder by folder.
void RegisterGameTypes();
