#pragma once

#include <cstdint>

// The city builder's only reach into the player's wallets: the main coins it pays out and the
// hammers it spends. Balances read from the store are kept within 0 … Storage::MAX_COUNT.
class CityWallet {
public:
    static int64_t Coins();
    // Adds to the main coins, stopping at the ceiling.
    static void AddCoins(int64_t amount);

    static int32_t Hammers();
    static void SetHammers(int32_t value);
    static void AddHammers(int32_t amount);
    // Takes one hammer when there is one; otherwise writes nothing and returns false.
    static bool SpendHammer();
};
