#pragma once

#include <cstdint>

#include "game/core/storage.h"

// What finishing a world pays: coins by the world's number and the gems its battle granted, both
// multiplied by what the player takes at the claim, and on every few worlds a helmet.
class WorldReward {
public:
    static constexpr int64_t kCoinsBase = 150;
    static constexpr int64_t kCoinsPerWorld = 50;
    static constexpr int32_t kMaxMultiplier = 5;

    // Coins for finishing the world of this index (0 for the first).
    static int64_t Coins(int32_t finishedWorldIndex) {
        return kCoinsBase + kCoinsPerWorld * int64_t(finishedWorldIndex);
    }

    // The gift slider's share per world and where a finished world leaves it.
    struct GiftProgress {
        int32_t perLevel = 0;
        int32_t cycle = 0;
        int32_t step = 0;
        int32_t percent = 0;
        bool completes = false;
    };
    static GiftProgress GiftProgressFor(int32_t completedLevelNumber, bool editor);

    // Credits coins and gems, each times the multiplier (1 … 5), in one write.
    static void Claim(int64_t coins, int64_t gems, int32_t multiplier);
    // Unlocks the gift, and wears it when asked, in one write.
    static void GrantGift(const SkinResult& gift, bool wear);
};
