#pragma once

#include <cstdint>

class Resource;

// The gems the current world's battle has granted. Kept in the store, so a restart mid-battle
// still ends the world with every gem it paid in the reward.
namespace WorldGems {

inline constexpr const char* KEY = "WorldGemsEarned";
inline constexpr const char* RESOURCE = "Gem";

// The saved count; a value outside 0 … Storage::MAX_COUNT reads as 0, with one log line.
int32_t Earned();
// Sends amount to gems (their items land it) and adds it to the count, both saved in one write:
// the battle's gems are the player's from the moment they are paid.
void Grant(Resource& gems, int32_t amount);
void Reset();

}  // namespace WorldGems
