#pragma once

#include <cstdint>
#include <optional>

#include "game/core/storage.h"

class Resource;

// What finishing a world pays: coins by the world's number and the gems its battle granted, both
// multiplied by what the player takes at the claim, and on every few worlds a helmet. The reward is
// stored as waiting in the same write as the world's advance, and the claim credits and clears it in
// one write, so a kill anywhere in between pays it exactly once.
class WorldReward {
public:
    static constexpr const char* WORLD_KEY = "PendingRewardWorld";
    static constexpr const char* COINS_KEY = "PendingRewardCoins";
    static constexpr const char* GEMS_KEY = "PendingRewardGems";
    static constexpr int64_t kCoinsBase = 150;
    static constexpr int64_t kCoinsPerWorld = 50;
    static constexpr int32_t kMaxMultiplier = 5;
    // Every finished world brings hammers for the city at once; every third one an attack on a
    // rival's city, made once from the reward's close.
    static constexpr int32_t kHammersPerWorld = 3;
    static constexpr int32_t kAttackEvery = 3;
    static constexpr const char* ATTACK_KEY = "PendingCityAttack";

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

    // A finished world's reward, earned and not yet claimed.
    struct Reward {
        int32_t world = 0;  // the finished world's index
        int64_t coins = 0;
        int64_t gems = 0;
    };

    // Called inside the advance's write group: the finished world's coins and its battle's gems
    // wait for their claim, its hammers are credited, an attack it brings waits to be made, and the
    // next world counts its gems from nothing. A reward still waiting (its dialog never shown) is
    // added to, not lost.
    static void Earn(int32_t finishedWorld);
    // An attack earned and not yet made; the write that made it clears it.
    static bool AttackWaiting();
    static void AttackMade();
    // The reward waiting for its claim; stored amounts out of range are clamped with a log line.
    static std::optional<Reward> Waiting();
    // Credits the coins times the multiplier (1 … 5) and clears the waiting reward, in one write.
    // The battle's gems are in the gem resource already (the one the HUD counts), so only what the
    // multiplier adds to them is credited there.
    static void Claim(int64_t coins, int64_t gems, int32_t multiplier, Resource* gemStore);
    // Unlocks the gift, and wears it when asked, in one write.
    static void GrantGift(const SkinResult& gift, bool wear);
};
