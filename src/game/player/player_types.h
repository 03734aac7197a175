#pragma once

// Registers the player character, weapon and harvestable objects components with their creation order.
void RegisterPlayerTypes();
