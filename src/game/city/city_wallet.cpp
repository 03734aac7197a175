/*
 * Reads and writes the coin and hammer balances, clamping each value it stores to 0 … MAX_COUNT.
 */
#include "game/city/city_wallet.h"

#include <algorithm>

#include "engine/prefs/prefs.h"
#include "game/core/storage.h"

int64_t CityWallet::Coins() {
    return Storage::CurrencyMain();
}

void CityWallet::AddCoins(int64_t amount) {
    // The stored balance is clamped before the sum: with -5 stored, adding 10 gives 10, not 5.
    const int64_t now = std::clamp<int64_t>(Coins(), 0, Storage::MAX_COUNT);
    Storage::SetCurrencyMain(std::clamp<int64_t>(now + amount, 0, Storage::MAX_COUNT));
}

int32_t CityWallet::Hammers() {
    return engine::Prefs::GetIntIn(Storage::Hammers.propertyName, 0, 0, Storage::MAX_COUNT);
}

void CityWallet::SetHammers(int32_t value) {
    Storage::Hammers.Set(std::clamp(value, 0, Storage::MAX_COUNT));
}

void CityWallet::AddHammers(int32_t amount) {
    // Summed in 64 bits, as two large int32_t values could overflow before the clamp.
    SetHammers(int32_t(std::clamp<int64_t>(int64_t(Hammers()) + amount, 0, Storage::MAX_COUNT)));
}

bool CityWallet::SpendHammer() {
    const int32_t hammers = Hammers();
    if (hammers <= 0) return false;
    SetHammers(hammers - 1);
    return true;
}
