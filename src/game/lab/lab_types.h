#pragma once

// Registers the lab and the key bubble, which hear the world and the battle below them.
void RegisterLabTypes();
