/*
 * Keeps a stored count of keys that were offered but not yet collected. OfferForWave raises it,
 * Collect moves one key from it to the wallet, and both read it through Pending, which resets a
 * damaged value first.
 */
#include "game/rules/key_reward.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/core/storage.h"

// With a frequency of 3, levelTotal 2, 5 and 8 give a key. The lower bound matters because -1
// would otherwise pass, as 0 % 3 is 0.
bool KeyReward::GivesKey(int levelTotal) {
    return levelTotal >= 0 && (levelTotal + 1) % Storage::KEYS_LEVEL_FREQUENCY == 0;
}

int KeyReward::Pending() {
    const int pending = engine::Prefs::GetInt(PENDING_KEY, 0);
    if (pending >= 0 && pending <= MAX_PENDING) return pending;
    // Dropped rather than handing out keys, and stored so it is said once.
    engine::Log::Warning("KeyBubble: saved {} {} is outside 0..{}; no key is waiting", PENDING_KEY, pending,
                         MAX_PENDING);
    engine::Prefs::SetInt(PENDING_KEY, 0);
    return 0;
}

bool KeyReward::OfferForWave(int levelTotal, int wavesWon) {
    if (wavesWon != 1 || !GivesKey(levelTotal)) return false;
    engine::Prefs::SetInt(PENDING_KEY, std::min(MAX_PENDING, Pending() + 1));
    return true;
}

bool KeyReward::Collect() {
    const int pending = Pending();
    if (pending <= 0) return false;
    engine::Prefs::Group together;
    Storage::Keys.Add(1);
    engine::Prefs::SetInt(PENDING_KEY, pending - 1);
    return true;
}
