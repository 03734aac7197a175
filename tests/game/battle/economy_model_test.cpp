// A model of the worlds' economy from the content's own numbers: the coins a player who spends
// well has at each wave of worlds 2 to 10, the towers those coins buy, and whether the damage
// those towers can deal covers the wave with a margin. It is a model (no melee tower's blows, no loot,
// no player's axe, every tower reaching the road over twice its range), so it errs on the
// player's side of hard; the autoplay bot measures the real thing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/content/content.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/engine_types.h"
#include "engine/physics/sphere_collider.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "game/battle/cannon_tower.h"
#include "game/battle/enemy.h"
#include "game/battle/projectile.h"
#include "game/battle/ranged_tower.h"
#include "game/battle/tower_defense.h"
#include "game/battle/turret_costs.h"
#include "game/core/const.h"
#include "game/core/game_systems.h"
#include "game/core/world_curves.h"
#include "game/economy/market_ui.h"
#include "game/game_types.h"
#include "game/world/health.h"
#include "game/world/level.h"

namespace {

using Tarvex::Constants::Const;

// The damage fielded must reach 1.25 times the damage needed, so a wave that needs 400 passes at
// 500. The buying loop uses the same factor to decide when shields are covered, which keeps it in
// step with the checks.
constexpr float MARGIN = 1.25f;
// What the open fields of a world leave to sell once its sites are paid, in units.
constexpr int32_t SOLD_WOOD = 300, SOLD_MINERAL = 100, SOLD_IRON = 40, SOLD_CRYSTAL = 20;
// Enemies one blast catches on a crowded road, and a burning arrow's fire per second.
constexpr float BLAST_CATCHES = 2.0f;
// BURN_TICKS cancels out, leaving one tick's damage over one tick's time: the rate while a fire
// burns, not the damage of a whole burn.
constexpr float BURN_PER_SECOND =
    TD::Enemy::BURN_DAMAGE * TD::Enemy::BURN_TICKS / (TD::Enemy::BURN_TICK * TD::Enemy::BURN_TICKS);
// Once this many towers stand, coins can go only into upgrades.
constexpr int MAX_TOWERS = 14;
// The part of its way on which a runner dodges. A dodge of 0.5 then lets 1 - 0.5 * 0.5 = 0.75 of
// the damage through, so such a wave needs a third more.
constexpr float RUNNER_FREE_SHARE = 0.5f;

// An enemy's numbers as authored, before world and wave scale them. EnemyKind fills it by
// position, so the order of the fields matters.
struct Kind {
    float hp, perWorld, speed, shield, dodge;
    int32_t reward;
};
// dps is indexed by tower level, 0 to 2. price is read at the number of that kind already bought,
// upgrade at the level being bought, 1 or 2.
struct TowerKind {
    float dps[3];
    float range;
    bool blast;
    engine::AnimationCurve price, upgrade;
};
// kind indexes both the list from Towers() and the bought counters; level indexes dps and must
// stay within 0 to 2.
struct Placed {
    int kind, level;
};

class EconomyModelTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the store is already open when it is installed.
    // Const is loaded here, ahead of the test's call to Const::Worlds().
    EconomyModelTest() {
        engine::Prefs::Install(store.get());
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        AddGameSystems(rt, {.physics = true, .tweens = true, .content = "content"});
        content = &engine::Content::Current();
        content->LoadAsset<Const>("Const");
    }
    // The body runs before the members are destroyed, so the prefs let go of the store while it
    // still exists.
    ~EconomyModelTest() override { engine::Prefs::Install(nullptr); }

    // Instantiates a new object on each call and returns null when the object or the component
    // isn't found.
    template <class C>
    C* Made(const std::string& name) {
        engine::GameObject* g = content->Instantiate(name);
        return g ? g->GetComponentInChildren<C>(true) : nullptr;
    }
    float Damage(const engine::TemplateRef& shot) {
        return Made<TD::Projectile>(shot.Name())->ProjectileDamage;
    }

    // Each name is instantiated once and then served from the map, since the same enemy can come
    // back in many waves and worlds.
    Kind EnemyKind(const std::string& name) {
        if (auto it = kinds.find(name); it != kinds.end()) return it->second;
        auto* e = Made<TD::Enemy>(name);
        const Kind k{e->Health->StartingHP, e->HealthPerWorldGain, e->Speed,
                     e->ShieldHP,           e->RunDodge,           e->RewardCount};
        return kinds[name] = k;
    }

    // Returns the archer at index 0 and the cannon at 1, the order that Placed::kind relies on.
    // Shop prices are matched by TurretCosts ID instead, where the archer is 1 and the cannon 2.
    std::vector<TowerKind> Towers() {
        std::map<int32_t, engine::AnimationCurve> prices;
        auto* shop = content->Instantiate("TowerShop");
        for (auto* costs : shop->GetComponentsInChildren<TD::TurretCosts>(true))
            prices[costs->ID] = costs->Cost;
        auto* archer = Made<TD::RangedTower>("TowerArcher");
        auto* cannon = Made<TD::CannonTower>("TowerCannon");
        // An archer is taken to loose one arrow per run of its attack clip, so the clip's length
        // stands in for a fire interval.
        const float draw = content->LoadAsset<engine::AnimationClip>("TDArcherAttack").Length;
        // Both level changes are added to the base interval, not to each other.
        const float interval[3] = {cannon->FireInterval,
                                   cannon->FireInterval + TD::CannonTower::LEVEL1_INTERVAL_CHANGE,
                                   cannon->FireInterval + TD::CannonTower::LEVEL2_INTERVAL_CHANGE};
        // Only the top level's arrows burn. The fire is added as a steady rate, as if the target
        // never stopped burning.
        TowerKind a{{Damage(archer->Projectile) / draw, Damage(archer->ProjectileLevel1) / draw,
                     Damage(archer->ProjectileLevel2) / draw + BURN_PER_SECOND},
                    archer->GetComponent<engine::SphereCollider>()->Radius,
                    false,
                    prices[1],
                    archer->UpgradeCost};
        // Each blast counts for every enemy it catches: 3 damage every 2 seconds on 2 enemies
        // makes 3 damage a second.
        TowerKind c{{Damage(cannon->Projectile) * BLAST_CATCHES / interval[0],
                     Damage(cannon->ProjectileLevel1) * BLAST_CATCHES / interval[1],
                     Damage(cannon->ProjectileLevel2) * BLAST_CATCHES / interval[2]},
                    cannon->GetComponent<engine::SphereCollider>()->Radius,
                    true,
                    prices[2],
                    cannon->UpgradeCost};
        return {a, c};
    }

    std::unique_ptr<engine::PrefStore> store =
        engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
    engine::Runtime rt;
    engine::Content* content = nullptr;
    std::map<std::string, Kind> kinds;
};

// Rounds up to whole coins, so a curve value of 10.2 costs 11.
int32_t Price(const engine::AnimationCurve& c, float at) {
    return int32_t(std::ceil(c.Evaluate(at)));
}

TEST_F(EconomyModelTest, EveryWaveOfWorldsTwoToTenIsWinnableWithWhatASpendingPlayerEarned) {
    const WorldCurves* curves = Const::Worlds();
    ASSERT_NE(curves, nullptr);
    const std::vector<TowerKind> towerKinds = Towers();
    const std::vector<std::string> arenas = {"Arena1", "Arena2", "Arena3", "Arena4", "Arena5"};
    // The division comes first and is whole, so units that don't fill a trade earn nothing.
    const int32_t haul = SOLD_WOOD / MarketUI::TRADE_UNITS * MarketUI::WOOD_COINS +
                         SOLD_MINERAL / MarketUI::TRADE_UNITS * MarketUI::MINERAL_COINS +
                         SOLD_IRON / MarketUI::TRADE_UNITS * MarketUI::IRON_COINS +
                         SOLD_CRYSTAL / MarketUI::TRADE_UNITS * MarketUI::CRYSTAL_COINS;
    std::vector<float> worldHP;
    std::printf(
        "world | arena | sites x | market x | goblin hp | kill + | start coins | spent | towers | "
        "hardest wave: needed / fielded\n");
    // w counts from zero, so 1 is world 2 and 9 is world 10. Coins and towers start afresh in each
    // world but carry over from wave to wave within it.
    for (int32_t w = 1; w <= 9; ++w) {
        SCOPED_TRACE("world " + std::to_string(w + 1));
        const std::string arena = arenas[size_t(Level::TowerDefenseIndex(w, int(arenas.size())))];
        auto* td = Made<TD::TowerDefense>(arena);
        ASSERT_NE(td, nullptr);
        const std::vector<TD::Wave> waves = td->Waves;
        float coins = float(WorldCurves::Scaled(haul, WorldCurves::At(curves->marketPay, w, 1)));
        const float start = coins;
        float spent = 0, total = 0, worstNeed = 0, worstField = 0, worstRatio = 1e9f;
        std::vector<Placed> placed;
        int bought[2] = {0, 0};
        for (size_t wi = 0; wi < waves.size(); ++wi) {
            const TD::Wave& wave = waves[wi];
            const Kind k = EnemyKind(wave.EnemyPrefab.Name());
            const float hp = TD::Enemy::HitPointsFor(k.hp, k.perWorld, w, int32_t(wi), true);
            // The shield grows in step with the hit points: if 10 become 15, a shield of 4 becomes
            // 6. An enemy without hit points gets none, which avoids dividing by zero.
            const float shield = k.hp > 0 ? k.shield * hp / k.hp : 0;
            // The melee towers a runner's wave asks for hold it for about half its way (an
            // assumption, not a measure): it dodges half the hits.
            const float need = float(wave.Count) * (hp + shield) / (1 - k.dodge * RUNNER_FREE_SHARE);
            // Arrows don't wear a shield down, so this part of the need must be met by blasts
            // alone.
            const float needBlast = float(wave.Count) * shield;
            // Seconds a tower has something to shoot at: the time the wave takes to spawn plus one
            // walk across the range. Ten enemies one second apart, at speed 2 through a range of
            // 5, give 10 + 5 = 15.
            const auto exposure = [&](const TowerKind& t) {
                return float(wave.Count) * wave.SpawnRate + 2 * t.range / k.speed;
            };
            const auto fielded = [&](bool blastOnly) {
                float sum = 0;
                for (const Placed& p : placed)
                    if (!blastOnly || towerKinds[size_t(p.kind)].blast)
                        sum += towerKinds[size_t(p.kind)].dps[p.level] * exposure(towerKinds[size_t(p.kind)]);
                return sum;
            };
            // Spends on the most damage per coin, on blasts first while a shield would hold.
            for (;;) {
                // Measured again before each purchase, so the limit to blasts lifts once shields
                // are covered. Without shields both sides are zero and it never applies.
                const bool blastShort = fielded(true) < MARGIN * needBlast;
                float best = 0, bestPrice = 0;
                // Holds the best purchase found so far; if it is still empty after both searches,
                // nothing useful is affordable.
                std::function<void()> buy;
                for (int kind = 0; kind < 2; ++kind) {
                    const TowerKind& t = towerKinds[size_t(kind)];
                    if (blastShort && !t.blast) continue;
                    const int32_t p = Price(t.price, float(bought[kind]));
                    const float gain = t.dps[0] * exposure(t) / float(p);
                    // The strict comparison leaves a tie with the earlier candidate. kind is
                    // captured by value because the action runs after its loop has ended.
                    if (int(placed.size()) < MAX_TOWERS && p <= coins && gain > best)
                        best = gain, bestPrice = float(p), buy = [&, kind] {
                            placed.push_back({kind, 0});
                            ++bought[kind];
                        };
                }
                for (Placed& p : placed) {
                    const TowerKind& t = towerKinds[size_t(p.kind)];
                    if (p.level >= 2 || (blastShort && !t.blast)) continue;
                    const int32_t up = Price(t.upgrade, float(p.level + 1));
                    // Only the added damage counts: going from 2 to 3 a second over 10 seconds for
                    // 5 coins gains 2 per coin.
                    const float gain = (t.dps[p.level + 1] - t.dps[p.level]) * exposure(t) / float(up);
                    if (up <= coins && gain > best)
                        best = gain, bestPrice = float(up), buy = [&p] { ++p.level; };
                }
                if (!buy) break;
                // The captured reference to a placed tower is still valid here, as the list grows
                // only inside this call. Each purchase adds a tower or a level, so the loop ends
                // after at most 14 * 3 = 42.
                buy();
                coins -= bestPrice;
                spent += bestPrice;
            }
            const float field = fielded(false);
            EXPECT_GE(field, MARGIN * need) << arena << " wave " << wi + 1;
            EXPECT_GE(fielded(true), MARGIN * needBlast)
                << arena << " wave " << wi + 1 << ": blasts for shields";
            if (field / need < worstRatio) worstRatio = field / need, worstNeed = need, worstField = field;
            total += need;
            // Paid after the checks, so a wave's kills fund only the waves after it. The whole
            // wave is counted as killed.
            coins +=
                float(wave.Count *
                      (k.reward + int32_t(std::lround(WorldCurves::At(curves->killReward, w, float(w))))));
        }
        worldHP.push_back(total);
        const Kind goblin = EnemyKind("EnemyGoblin");
        // Skipping five characters drops "Arena" and leaves its number.
        std::printf("%5d | %5s | %7.2f | %8.2f | %9.1f | %6.0f | %11.0f | %5.0f | %6zu | %.0f / %.0f\n",
                    w + 1, arena.c_str() + 5, WorldCurves::At(curves->siteCost, w, 1),
                    WorldCurves::At(curves->marketPay, w, 1),
                    TD::Enemy::HitPointsFor(goblin.hp, goblin.perWorld, w, 0, true),
                    std::round(WorldCurves::At(curves->killReward, w, float(w))), start, spent, placed.size(),
                    worstNeed, worstField);
    }
    EXPECT_GT(worldHP.back(), 2 * worldHP.front()) << "world 10 asks much more than world 2";
}

}  // namespace
