#include "game/rules/world_reward.h"

#include <algorithm>

#include "engine/prefs/prefs.h"
#include "game/shared/math_utils.h"

WorldReward::GiftProgress WorldReward::GiftProgressFor(int32_t completedLevelNumber, bool editor) {
    GiftProgress p;
    p.perLevel = editor ? 100 : completedLevelNumber <= 9 ? 20 : 10;
    p.cycle = 100 / p.perLevel;
    p.step = MathUtils::Mod(completedLevelNumber, p.cycle);
    p.percent = p.step * p.perLevel;
    p.completes = p.step == p.cycle - 1;
    return p;
}

void WorldReward::Claim(int64_t coins, int64_t gems, int32_t multiplier) {
    const int64_t m = std::clamp(multiplier, 1, kMaxMultiplier);
    engine::Prefs::Group together;
    Storage::CurrencyMain.Add(std::clamp<int64_t>(coins, 0, Storage::MAX_BALANCE) * m);
    if (gems > 0) Storage::CurrencySecond.Add(std::min(gems, Storage::MAX_BALANCE) * m);
}

void WorldReward::GrantGift(const SkinResult& gift, bool wear) {
    if (!gift.skin) return;
    engine::Prefs::Group together;
    gift.skin->Unlocked.Set(gift.id, true);
    if (wear) gift.skin->SetSelected(gift.id);
}
