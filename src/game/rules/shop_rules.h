#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/core/storage.h"

// What the shop sells: a random locked helmet of a page for the page's price, drawn by a roll of
// fifteen steps, and 350 free coins at most every 15 minutes.
class ShopRules {
public:
    static constexpr int kRollSteps = 15;
    static constexpr int64_t kExtraCoins = 350;
    static constexpr int64_t kExtraCoinsMinutes = 15;

    // The roll's fifteen draws among the candidates; from the second on a draw equal to the one
    // before is drawn again, up to 100 more times. The last one is what the roll unlocks.
    static std::array<int32_t, kRollSteps> DrawRoll(const std::vector<int32_t>& candidates);
    // Charges cost and unlocks the helmet in one write, so neither a kill nor a closed shop can
    // charge without the helmet; false, and nothing written, when the coins fall short.
    static bool BuyRoll(Skin& skin, int32_t helmet, int64_t cost);

    // Whether the extra coins may be taken now: more than 15 minutes since the last time. A stamp
    // in the future (a clock moved back, an edited save) is dropped with a log line.
    static bool ExtraCoinsAvailable();
    // Credits the extra coins and stamps the time in one write; false while they are not available.
    static bool ClaimExtraCoins();
};
