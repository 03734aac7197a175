/*
 * Stores what a finished world pays until the player claims it. Earn adds the world's coins and
 * gems to any reward still waiting, credits hammers at once and may flag an attack; Claim deletes
 * the waiting reward and pays it out. WORLD_KEY is the marker that Waiting tests for, so the three
 * reward keys are written and deleted together.
 */
#include "game/rules/world_reward.h"

#include <algorithm>

#include "engine/prefs/prefs.h"
#include "game/rules/world_gems.h"
#include "game/shared/math_utils.h"
#include "game/shared/resource.h"

// Level 7 has 20 percent a level and a cycle of 5, so step 2 and 40 percent. Level 9 is step 4 at
// 80 percent and completes, because the level just finished fills the last share. In the editor
// the cycle is 1, so every level completes.
WorldReward::GiftProgress WorldReward::GiftProgressFor(int32_t completedLevelNumber, bool editor) {
    GiftProgress p;
    p.perLevel = editor ? 100 : completedLevelNumber <= 9 ? 20 : 10;
    p.cycle = 100 / p.perLevel;
    p.step = MathUtils::Mod(completedLevelNumber, p.cycle);
    p.percent = p.step * p.perLevel;
    p.completes = p.step == p.cycle - 1;
    return p;
}

void WorldReward::Earn(int32_t finishedWorld) {
    Reward reward = Waiting().value_or(Reward{});
    reward.world = std::clamp(finishedWorld, 0, Storage::MAX_LEVEL_TOTAL);
    reward.coins = std::min<int64_t>(reward.coins + Coins(reward.world), Storage::MAX_COUNT);
    // The world's gem tally is read here, before the Reset at the end clears it for the next
    // world.
    reward.gems = std::min<int64_t>(reward.gems + WorldGems::Earned(), Storage::MAX_COUNT);
    engine::Prefs::Group together;
    engine::Prefs::SetInt(WORLD_KEY, reward.world);
    engine::Prefs::SetInt(COINS_KEY, int32_t(reward.coins));
    engine::Prefs::SetInt(GEMS_KEY, int32_t(reward.gems));
    Storage::Hammers.Add(kHammersPerWorld);
    // World indices start at 0, so 2, 5 and 8 bring an attack. The flag does not count: a second
    // attack earned before the first is made leaves it at 1.
    if ((reward.world + 1) % kAttackEvery == 0) engine::Prefs::SetInt(ATTACK_KEY, 1);
    WorldGems::Reset();
}

bool WorldReward::AttackWaiting() {
    return engine::Prefs::GetIntIn(ATTACK_KEY, 0, 0, 1) == 1;
}

void WorldReward::AttackMade() {
    engine::Prefs::DeleteKey(ATTACK_KEY);
}

std::optional<WorldReward::Reward> WorldReward::Waiting() {
    if (!engine::Prefs::HasKey(WORLD_KEY)) return std::nullopt;
    Reward reward;
    reward.world = engine::Prefs::GetIntIn(WORLD_KEY, 0, 0, Storage::MAX_LEVEL_TOTAL);
    reward.coins = engine::Prefs::GetIntIn(COINS_KEY, 0, 0, Storage::MAX_COUNT);
    reward.gems = engine::Prefs::GetIntIn(GEMS_KEY, 0, 0, Storage::MAX_COUNT);
    return reward;
}

// Pays the amounts passed in, not the stored ones. With 200 coins, 12 gems and a multiplier of 3
// it credits 600 coins and 24 gems, the first 12 being held already; a multiplier of 1 adds no
// gems.
void WorldReward::Claim(int64_t coins, int64_t gems, int32_t multiplier, Resource* gemStore) {
    const int64_t m = std::clamp(multiplier, 1, kMaxMultiplier);
    engine::Prefs::Group together;
    for (const char* key : {WORLD_KEY, COINS_KEY, GEMS_KEY}) engine::Prefs::DeleteKey(key);
    Storage::CurrencyMain.Add(std::clamp<int64_t>(coins, 0, Storage::MAX_BALANCE) * m);
    const int64_t extra = std::clamp<int64_t>(gems, 0, Storage::MAX_COUNT) * (m - 1);
    if (gemStore && extra > 0) {
        gemStore->Add(int32_t(std::min<int64_t>(extra, Storage::MAX_COUNT)));
        gemStore->Save();
    }
}

void WorldReward::GrantGift(const SkinResult& gift, bool wear) {
    if (!gift.skin) return;
    engine::Prefs::Group together;
    gift.skin->Unlocked.Set(gift.id, true);
    if (wear) gift.skin->SetSelected(gift.id);
}
