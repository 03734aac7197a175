#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/core/storage.h"

// What the chests pay: each chest a random amount of coins, except that one of them, drawn at
// random, holds a still-locked helmet while any is left. A round of chests is stored from its start
// (the prizes, which are open), each chest is opened with a saved key in the same write as its
// prize, and the round's extra keys go to the wallet in the write that marks them taken, so a
// restart shows the same chests and a kill never loses or repays a key or a prize.
class ChestRules {
public:
    static constexpr std::array<int32_t, 6> GEMS_COUNTS{10, 30, 20, 50, 100, 250};
    // Keys a round spends, and the extra keys it offers once.
    static constexpr int32_t kKeys = 3;
    // More chests than this in a stored round means the count itself is damaged.
    static constexpr int32_t kMaxChests = 64;

    static constexpr const char* COUNT_KEY = "ChestsCount";
    static constexpr const char* COINS_KEY = "ChestCoins";
    static constexpr const char* OPENED_KEY = "ChestOpened";
    static constexpr const char* HELMET_CHEST_KEY = "ChestsHelmetChest";
    static constexpr const char* HELMET_KEY = "ChestsHelmet";
    static constexpr const char* EXTRA_KEYS_KEY = "ChestsExtraKeys";

    struct Prize {
        int32_t coins = 0;
        // The helmet this chest holds instead of its coins, or nullptr.
        Skin* skin = nullptr;
        int32_t skinId = 0;
    };

    struct Round {
        std::vector<Prize> prizes;
        std::vector<bool> opened;
        bool extraKeys = false;

        int32_t Opened() const;
        // The keys this round may still spend: three, six once the extra keys are taken, less those
        // spent, as far as the wallet holds them.
        int32_t KeysLeft() const;
    };

    // The prizes of a row of chests, drawn with the engine's random source.
    static std::vector<Prize> Draw(size_t chests);
    // Whether a round is due: three keys held, or a round left unfinished.
    static bool Due();
    // Whether a round is stored.
    static bool Waiting();
    // The stored round when it fits a row of this many chests; one that does not, or that is
    // damaged, is dropped with a log line.
    static std::optional<Round> Saved(size_t chests);
    // Draws a round for this many chests and stores it in one write.
    static Round Start(size_t chests);
    // Spends a key on chest i and pays its prize in one write; false, and nothing written, for an
    // opened chest or without a key left.
    static bool Open(Round& round, size_t i);
    // Credits the extra keys and marks them taken in one write; false once taken.
    static bool TakeExtraKeys(Round& round);
    // Forgets the round; its keys not spent stay in the wallet.
    static void Finish();
};
