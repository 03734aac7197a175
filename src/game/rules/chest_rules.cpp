#include "game/rules/chest_rules.h"

#include <optional>

#include "engine/core/random.h"
#include "engine/prefs/prefs.h"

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

void ChestRules::Pay(const Prize& prize) {
    if (!prize.skin) return Storage::CurrencyMain.Add(prize.coins);
    engine::Prefs::Group together;
    prize.skin->Unlocked.Set(prize.skinId, true);
    prize.skin->SetSelected(prize.skinId);
}

bool ChestRules::TakeKeys() {
    if (Storage::Keys.Get() < kKeys) return false;
    Storage::Keys.Set(0);
    return true;
}
