#pragma once

// Registers the lab, its stages and the fly-over that reveals them.
void RegisterLabTypes();
