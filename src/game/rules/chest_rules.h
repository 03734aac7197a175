#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/core/storage.h"

// What the chests pay: each chest a random amount of coins, except that one of them, drawn at
// random, holds a still-locked helmet while any is left. Three keys open a round of chests.
class ChestRules {
public:
    static constexpr std::array<int32_t, 6> GEMS_COUNTS{10, 30, 20, 50, 100, 250};
    static constexpr int32_t kKeys = 3;

    struct Prize {
        int32_t coins = 0;
        // The helmet this chest holds instead of its coins, or nullptr.
        Skin* skin = nullptr;
        int32_t skinId = 0;
    };

    // The prizes of a row of chests, drawn with the engine's random source.
    static std::vector<Prize> Draw(size_t chests);
    // Credits the coins, or unlocks and wears the helmet (there is no auto-equip choice here).
    static void Pay(const Prize& prize);
    // Takes the keys a round of chests needs; false, and none taken, with fewer.
    static bool TakeKeys();
};
