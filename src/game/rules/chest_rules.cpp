/*
 * Runs a round of prize chests whose state is mirrored in the prefs store. Start draws the prizes
 * and writes them, Saved rebuilds the same Round after a restart, and Open and TakeExtraKeys
 * change the store and the caller's Round together, so the caller has to keep passing the same
 * Round. COUNT_KEY marks that a round exists; until Finish deletes it, Due stays true whatever the
 * wallet holds.
 */
#include "game/rules/chest_rules.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"

namespace {

std::string Indexed(const char* key, size_t i) {
    return key + std::to_string(i);
}

int32_t MaxCoins() {
    return *std::max_element(ChestRules::GEMS_COUNTS.begin(), ChestRules::GEMS_COUNTS.end());
}

void Pay(const ChestRules::Prize& prize) {
    if (!prize.skin) return Storage::CurrencyMain.Add(prize.coins);
    // Worn at once: there is no auto-equip choice here.
    prize.skin->Unlocked.Set(prize.skinId, true);
    prize.skin->SetSelected(prize.skinId);
}

}  // namespace

int32_t ChestRules::Round::Opened() const {
    return int32_t(std::count(opened.begin(), opened.end(), true));
}

// Both limits apply: with the extra keys taken and four chests open the allotment leaves 2, but a
// wallet holding 1 key gives 1.
int32_t ChestRules::Round::KeysLeft() const {
    const int32_t allotted = extraKeys ? 2 * kKeys : kKeys;
    return std::clamp(allotted - Opened(), 0, Storage::Keys.Get());
}

// Every chest gets coins, the helmet's too: Saved falls back on them when that helmet has been
// unlocked before its chest is opened.
std::vector<ChestRules::Prize> ChestRules::Draw(size_t chests) {
    std::vector<Prize> prizes(chests);
    for (Prize& prize : prizes)
        prize.coins = GEMS_COUNTS[size_t(engine::Random::Range(0, int(GEMS_COUNTS.size())))];
    const std::optional<SkinResult> helmet = Storage::GetRandomSkinToUnlock();
    if (helmet && !prizes.empty()) {
        Prize& prize = prizes[size_t(engine::Random::Range(0, int(prizes.size())))];
        prize.skin = helmet->skin;
        prize.skinId = helmet->id;
    }
    return prizes;
}

bool ChestRules::Due() {
    return Waiting() || Storage::Keys.Get() >= kKeys;
}

bool ChestRules::Waiting() {
    return engine::Prefs::HasKey(COUNT_KEY);
}

std::optional<ChestRules::Round> ChestRules::Saved(size_t chests) {
    if (!Waiting()) return std::nullopt;
    const int count = engine::Prefs::GetInt(COUNT_KEY, 0);
    const int helmetChest = engine::Prefs::GetInt(HELMET_CHEST_KEY, -1);
    const int helmet = engine::Prefs::GetInt(HELMET_KEY, 0);
    // A helmet chest of -1 is valid and means the round holds no helmet. The other bounds keep a
    // damaged count or skin id from reaching the loop below.
    if (count != int(chests) || count < 1 || count > kMaxChests || helmetChest < -1 || helmetChest >= count ||
        helmet < 0 || helmet >= Skin::SKIN_COUNT) {
        engine::Log::Warning(
            "Chests: the stored round ({} chests, helmet {} in chest {}) does not fit {} chests; "
            "it is dropped",
            count, helmet, helmetChest, chests);
        Finish();
        return std::nullopt;
    }
    Round round;
    round.extraKeys = engine::Prefs::GetInt(EXTRA_KEYS_KEY, 0) == 1;
    for (size_t i = 0; i < chests; ++i) {
        Prize prize;
        prize.coins = engine::Prefs::GetIntIn(Indexed(COINS_KEY, i), 0, 0, MaxCoins());
        round.opened.push_back(engine::Prefs::GetInt(Indexed(OPENED_KEY, i), 0) == 1);
        Skin& skin = Storage::FindSkinByType(SkinType::PLAYER_HELMET);
        // A closed chest whose helmet is owned by now pays its coins instead.
        if (int(i) == helmetChest && (round.opened.back() || !skin.Unlocked.Get(helmet))) {
            prize.skin = &skin;
            prize.skinId = helmet;
        }
        round.prizes.push_back(prize);
    }
    return round;
}

ChestRules::Round ChestRules::Start(size_t chests) {
    Round round;
    round.prizes = Draw(std::min<size_t>(chests, kMaxChests));
    round.opened.assign(round.prizes.size(), false);
    if (round.prizes.empty()) return round;
    engine::Prefs::Group together;
    // Clears the old round first: a longer row would leave its chest keys behind, and HELMET_KEY
    // is rewritten only when a helmet was drawn.
    Finish();
    int helmetChest = -1;
    for (size_t i = 0; i < round.prizes.size(); ++i) {
        engine::Prefs::SetInt(Indexed(COINS_KEY, i), round.prizes[i].coins);
        engine::Prefs::SetInt(Indexed(OPENED_KEY, i), 0);
        if (round.prizes[i].skin) {
            helmetChest = int(i);
            engine::Prefs::SetInt(HELMET_KEY, round.prizes[i].skinId);
        }
    }
    engine::Prefs::SetInt(HELMET_CHEST_KEY, helmetChest);
    engine::Prefs::SetInt(EXTRA_KEYS_KEY, 0);
    engine::Prefs::SetInt(COUNT_KEY, int(round.prizes.size()));
    return round;
}

bool ChestRules::Open(Round& round, size_t i) {
    // Tested before the group opens, so a refused chest costs nothing. KeysLeft covers the round's
    // allotment and the wallet at once.
    if (i >= round.opened.size() || round.opened[i] || round.KeysLeft() <= 0) return false;
    engine::Prefs::Group together;
    Storage::Keys.Add(-1);
    Pay(round.prizes[i]);
    engine::Prefs::SetInt(Indexed(OPENED_KEY, i), 1);
    round.opened[i] = true;
    return true;
}

bool ChestRules::TakeExtraKeys(Round& round) {
    if (round.extraKeys) return false;
    engine::Prefs::Group together;
    Storage::Keys.Add(kKeys);
    engine::Prefs::SetInt(EXTRA_KEYS_KEY, 1);
    // Raises the allotment from 3 to 6, so a round with three chests open can spend the three keys
    // just credited.
    round.extraKeys = true;
    return true;
}

void ChestRules::Finish() {
    // The count says how many indexed keys to delete, so it is read before COUNT_KEY goes; the
    // clamp bounds the loop when the stored value is damaged.
    const int count = std::clamp(engine::Prefs::GetInt(COUNT_KEY, 0), 0, kMaxChests);
    engine::Prefs::Group together;
    for (int i = 0; i < count; ++i) {
        engine::Prefs::DeleteKey(Indexed(COINS_KEY, size_t(i)));
        engine::Prefs::DeleteKey(Indexed(OPENED_KEY, size_t(i)));
    }
    for (const char* key : {HELMET_CHEST_KEY, HELMET_KEY, EXTRA_KEYS_KEY, COUNT_KEY})
        engine::Prefs::DeleteKey(key);
}
