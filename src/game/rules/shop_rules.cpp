/*
 * Draws the steps of a helmet roll, sells the result, and hands out free coins on a timer. Each
 * payment shares a write group with what it pays for or with the time stamp that blocks the next
 * claim.
 */
#include "game/rules/shop_rules.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "game/core/date_time.h"

// The candidates must not be empty, since every step indexes into them.
std::array<int32_t, ShopRules::kRollSteps> ShopRules::DrawRoll(const std::vector<int32_t>& candidates) {
    std::array<int32_t, kRollSteps> steps{};
    const int n = int(candidates.size());
    for (int k = 0; k < kRollSteps; ++k) {
        int32_t draw = candidates[size_t(engine::Random::Range(0, n))];
        // The k > 0 test comes first so that step 0 never looks at index -1. The limit of 100 ends
        // the loop when there is a single candidate, which then fills every step.
        for (int again = 0; k > 0 && draw == steps[size_t(k - 1)] && again < 100; ++again)
            draw = candidates[size_t(engine::Random::Range(0, n))];
        steps[size_t(k)] = draw;
    }
    return steps;
}

bool ShopRules::BuyRoll(Skin& skin, int32_t helmet, int64_t cost) {
    engine::Prefs::Group together;
    // Spend is the check as well as the charge, so it has to come before the unlock.
    if (!Storage::CurrencyMain.Spend(cost)) return false;
    skin.Unlocked.Set(helmet, true);
    return true;
}

bool ShopRules::ExtraCoinsAvailable() {
    const Tarvex::DateTime last = Storage::PreviousExtraGemsUsedTime.Get();
    const Tarvex::DateTime now = Tarvex::DateTime::Now();
    if (last > now) {
        engine::Log::Warning("Shop: the last extra-coins time lies in the future; it is ignored");
        return true;
    }
    return now.ticks - last.ticks > kExtraCoinsMinutes * 60 * Tarvex::DateTime::TicksPerSecond;
}

bool ShopRules::ClaimExtraCoins() {
    if (!ExtraCoinsAvailable()) return false;
    engine::Prefs::Group together;
    Storage::CurrencyMain.Add(kExtraCoins);
    Storage::PreviousExtraGemsUsedTime.Set(Tarvex::DateTime::Now());
    return true;
}
