/*
 * Takes the battle's waves from preparation through win or loss and on to the next world. WaveTest
 * counts the wave events, and its tests mostly kill enemies or send them to the road's end by
 * hand, without waiting for towers to do it. They then check lives, coins, gems, the stored
 * progress and the analytics events. Progress such as WaveIndex and LevelTotal has to be stored
 * before Start or Load, which read it. Enemies drop out of the list as they die or arrive, so
 * index 0 means the first one still there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/battle_chest.h"
#include "game/battle/enemy_spawn_point.h"
#include "game/battle/road_tile.h"
#include "game/battle/waypoint.h"
#include "game/core/storage.h"
#include "game/economy/resource_mgr.h"
#include "game/rules/key_reward.h"
#include "game/rules/world_gems.h"
#include "game/services/analytics.h"
#include "game/world/health.h"

namespace battle_test {
namespace {

using TD::TowerDefense;

// SetUp does not start the world, because several tests store progress first. It does subscribe
// already, so that the wave prepared during Start is counted.
class WaveTest : public BattleFixture {
protected:
    void SetUp() override {
        // Analytics is reached through static calls, so events from an earlier test could
        // otherwise end up in the lists compared here.
        Analytics::Reset();
        prepared = TowerDefense::WavePreparedEvent.Subscribe([this] { ++preparedCount; });
        ended = TowerDefense::WaveEndEvent.Subscribe([this] { ++endCount; });
        won = TowerDefense::WaveWinEvent.Subscribe([this] { ++winCount; });
        allEnded = TowerDefense::OnAllWavesEnded.Subscribe([this] { ++allEndedCount; });
    }

    // Released enemies of the wave, in order.
    int Released() {
        // Counts only enemies still present, so the number falls again when a released one dies or
        // arrives.
        int n = 0;
        for (TD::Enemy* e : Enemies()) n += e->IsActive;
        return n;
    }
    // Walks one enemy onto the road's far end at once.
    void Arrive(TD::Enemy& e) {
        // Skips the walk: the enemy is put at x = 20 and stepped through its waypoints until the
        // last one is its target, and one more step then counts as reaching the end. Callers do
        // not touch the enemy afterwards.
        e.IsAttackable = true;
        e.transform().SetPosition({20, 0, 0});
        while (e.Target() && !e.Target()->LastWaypoint()) e.GetNextWaypoint();
        e.GetNextWaypoint();
    }
    void Kill(TD::Enemy& e) {
        // An enemy not yet marked attackable cannot be hurt, so the flag has to be set before the
        // blow.
        e.IsAttackable = true;
        e.TakeDamage(1000);
    }
    // Starts the prepared wave, waits until its three enemies are on the road and kills two.
    int KillTwoOfThree() {
        // Needs a prepared wave of three. Killing index 0 twice takes two different enemies, as
        // the next one moves up. The coins from before the kills are returned, and one enemy is
        // left for the caller to finish the wave with.
        Arena()->StartWave();
        EXPECT_TRUE(Until([&] { return Released() == 3; }));
        const int coins = coin->Count;
        Kill(*Enemy(0));
        Kill(*Enemy(0));
        Frame();
        return coins;
    }

    engine::Subscription prepared, ended, won, allEnded;
    int preparedCount = 0, endCount = 0, winCount = 0, allEndedCount = 0;
};

TEST_F(WaveTest, PreparedWaveStandsOnTheSpawnPointsAndArmsThePad) {
    Start();
    TowerDefense* td = Arena();
    ASSERT_NE(td, nullptr);
    EXPECT_EQ(preparedCount, 1);
    ASSERT_EQ(td->AliveEnemies.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        TD::Enemy* e = Enemy(i);
        EXPECT_EQ(e->transform().Position(), td->SpawnPoints[i]->transform().Position());
        EXPECT_FALSE(e->IsActive);
        EXPECT_FALSE(e->IsAttackable);
    }
    EXPECT_EQ(td->WaveText->Value, "Wave  1 / 2");
    EXPECT_TRUE(pad->ActiveSelf());
    // Enemies pop in one after another.
    EXPECT_LT(Enemy(2)->transform().LocalScale().x, 0.01f);
    Seconds(0.6f);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(Enemy(i)->transform().LocalScale().x, 1.0f, 1e-4f);
    // The pad rises and is armed.
    Seconds(3.1f);
    // The pad takes longer than the enemies do: by now 0.6 + 3.1 = 3.7 seconds have passed.
    EXPECT_TRUE(pad->GetComponent<TD::BattleButton>()->isEnabled);
    EXPECT_NEAR(pad->transform().Position().y, 0.0f, 1e-4f);
}

TEST_F(WaveTest, ArenaStripesTheRoadAndCollectsItsPieces) {
    Start();
    TowerDefense* td = Arena();
    ASSERT_EQ(td->RoadTiles().size(), 3u);
    // The two materials alternate by position, so the third tile repeats the first.
    const std::vector<std::string> expected = {"Road1", "Road2", "Road1"};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(td->RoadTiles()[i]->Renderer->SharedMaterial->Name(), expected[i]);
    EXPECT_EQ(td->SpawnPoints.size(), 3u);
    ASSERT_EQ(td->ForegroundRenderers.size(), 1u);
    EXPECT_EQ(td->ForegroundRenderers[0]->gameObject().Name(), "Tower Ground");
}

TEST_F(WaveTest, EnemiesAreReleasedOneAtATimeWithTheWavesGaps) {
    Start();
    TowerDefense* td = Arena();
    int starts = 0;
    auto sub = TowerDefense::OnWaveStart.Subscribe([&] { ++starts; });
    td->StartWave();
    EXPECT_FALSE(pad->ActiveSelf());
    Frame();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(Released(), 0);
    Frame();
    EXPECT_EQ(Released(), 1) << "the first enemy leaves two frames after the start";
    std::vector<double> times{engine::Time::timeAsDouble()};
    // The clock limit ends the loop if a release never comes, and the ASSERT below then reports
    // it.
    while (times.size() < 3 && engine::Time::timeAsDouble() < 20) {
        Frame();
        // No enemy dies or arrives here, so the count only grows and each rise marks one release.
        if (Released() > int(times.size())) times.push_back(engine::Time::timeAsDouble());
    }
    ASSERT_EQ(times.size(), 3u);
    // A release is noticed only once a frame, so a gap can measure up to one frame off; the limits
    // of 1.5 and 2.5 seconds are widened by kDt for that.
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_GE(times[i] - times[i - 1], 1.5 - kDt);
        EXPECT_LE(times[i] - times[i - 1], 2.5 + kDt);
    }
}

TEST_F(WaveTest, ASecondStartWhileAWaveRunsChangesNothing) {
    Start();
    TowerDefense* td = Arena();
    td->StartWave();
    // Two frames are just enough for the first enemy to be released.
    Frame(2);
    Arrive(*Enemy(0));
    ASSERT_EQ(td->Lives(), 1);
    ASSERT_EQ(td->EnemiesLeft, 2);
    td->StartWave();  // the start control and the pad's late press
    EXPECT_TRUE(log.Contains("no prepared wave"));
    EXPECT_EQ(td->Lives(), 1);
    EXPECT_EQ(td->EnemiesLeft, 2);
    // One spawning loop only: the next release still waits the wave's gap.
    Seconds(1.4f);
    // A second loop would have released its first enemy within two frames, while the running one
    // waits at least 1.5 seconds. The enemy that arrived no longer counts.
    EXPECT_EQ(Released(), 0);
}

TEST_F(WaveTest, LastEnemyArrivingWithLivesLeftWinsAndPaysLoot) {
    Start();
    TowerDefense* td = Arena();
    const int coins = KillTwoOfThree();
    EXPECT_EQ(coin->Count, coins + 4) << "two kills at 2 each in the first world";
    // One arrival costs one of the two lives, so the wave is still won, and the arriving enemy
    // pays no coins.
    Arrive(*Enemy(0));
    EXPECT_FALSE(td->WaveActive());
    EXPECT_EQ(td->WaveIndex, 1);
    EXPECT_EQ(engine::Prefs::GetInt("WaveIndex", -1), 1);
    EXPECT_EQ(Storage::WavesTotal.Get(), 1);
    EXPECT_EQ(Analytics::Sent(), std::vector<std::string>{"event WaveCompleted_0"});
    EXPECT_EQ(endCount, 1);
    EXPECT_EQ(winCount, 1);
    EXPECT_TRUE(td->ConfettiPS[0]->IsPlaying());
    const auto* chest = td->transform().Find("Chest")->gameObject().GetComponent<TD::BattleChest>();
    EXPECT_TRUE(chest->gameObject().ActiveSelf()) << "the arena drops its chest";
    EXPECT_EQ(chest->RewardAmount, 4);
    EXPECT_TRUE(Until([&] { return gem->Count == 11; })) << "LevelTotal + 11 gems, got " << gem->Count;
    // The next wave stands ready 2 seconds after the win.
    EXPECT_TRUE(Until([&] { return td->WavePrepared(); }, 3));
    EXPECT_EQ(td->AliveEnemies.size(), 2u);
    EXPECT_EQ(td->WaveText->Value, "Wave  2 / 2");
}

TEST_F(WaveTest, AWonWaveStoresEveryKillsCoinsAndItsLootWithIt) {
    // The catalogue the game has, from which the loot is paid up front.
    engine::GameObject* g = Unbuilt("Resources");
    // The list is filled before Wake, and the catalogue is awake before the world starts.
    g->AddComponent<ResourceMgr>()->AllResources = {coin, gem};
    Wake(g);
    Start();
    const int coins = KillTwoOfThree();
    Kill(*Enemy(0));  // the kill that wins the wave
    ASSERT_EQ(engine::Prefs::GetInt("WaveIndex", -1), 1);
    EXPECT_EQ(coin->Count, coins + 6);
    EXPECT_EQ(engine::Prefs::GetInt("Coin_resource", -1), coins + 6) << "the last kill's coins too";
    // Shown and stored gems differ for a while: all 11 are in the store at once, while the shown
    // count rises from 0 only as they land.
    EXPECT_EQ(gem->Count, 0) << "shown as the gems land";
    EXPECT_EQ(engine::Prefs::GetInt("Gem_resource", -1), 11) << "stored with the won wave";
    EXPECT_EQ(WorldGems::Earned(), 11);
    EXPECT_TRUE(Until([&] { return gem->Count == 11; }));
    // Gives a second payment time to show itself.
    Seconds(1);
    EXPECT_EQ(gem->Count, 11);
    EXPECT_EQ(engine::Prefs::GetInt("Gem_resource", -1), 11) << "landing stores nothing twice";
}

// The key of a key world's first won wave is the battle's to store, with the wave: no bubble need
// be there to hear of it, and later waves offer none.
TEST_F(WaveTest, AKeyWorldsFirstWonWaveStoresItsKeyWithTheWave) {
    // LevelTotal counts finished worlds, so 2 means that the third is being played. It is set
    // before Start, which builds that world.
    Storage::LevelTotal.Set(2);  // the third world gives a key
    Start();
    KillTwoOfThree();
    Kill(*Enemy(0));
    ASSERT_EQ(engine::Prefs::GetInt("WaveIndex", -1), 1);
    EXPECT_EQ(engine::Prefs::GetInt(KeyReward::PENDING_KEY, -1), 1);
    ASSERT_TRUE(Until([&] { return Arena()->WavePrepared(); }, 3));
    Arena()->StartWave();
    ASSERT_TRUE(Until([&] { return Released() == 2; }));
    Kill(*Enemy(0));
    Kill(*Enemy(0));
    ASSERT_EQ(engine::Prefs::GetInt("WaveIndex", -1), 2);
    EXPECT_EQ(engine::Prefs::GetInt(KeyReward::PENDING_KEY, -1), 1) << "one key a world";
}

TEST_F(WaveTest, LosingTheLastLifeFailsAndPreparesTheSameWaveAgain) {
    Start();
    TowerDefense* td = Arena();
    td->StartWave();
    // Two enemies are on the road and the third still waits at its spawn point, so the loss has to
    // remove both kinds.
    ASSERT_TRUE(Until([&] { return Released() == 2; }));
    const int coins = coin->Count;
    Arrive(*Enemy(0));
    EXPECT_TRUE(td->WaveActive());
    Arrive(*Enemy(0));
    EXPECT_FALSE(td->WaveActive());
    EXPECT_TRUE(td->AliveEnemies.empty()) << "the rest die, released or not";
    Frame();
    EXPECT_TRUE(Enemies().empty());
    EXPECT_EQ(coin->Count, coins) << "no reward for enemies killed by a failed wave";
    EXPECT_EQ(endCount, 1);
    EXPECT_EQ(winCount, 0);
    EXPECT_EQ(Storage::WavesTotal.Get(), 0);
    EXPECT_EQ(Analytics::Sent(), std::vector<std::string>{"event WaveFailed_0"});
    EXPECT_EQ(td->WaveIndex, 0);
    // 1.9 and then 0.2 seconds bracket the pause of 2 seconds before the wave is prepared again.
    Seconds(1.9f);
    EXPECT_FALSE(td->WavePrepared());
    Seconds(0.2f);
    EXPECT_TRUE(td->WavePrepared());
    EXPECT_EQ(td->AliveEnemies.size(), 3u);
    EXPECT_EQ(preparedCount, 2);
    EXPECT_EQ(gem->Count, 0) << "a failed wave pays no loot";
    // The stopped spawning loop releases nothing into the new wave.
    Seconds(3);
    // The failed wave still owed one release, and its longest gap is 2.5 seconds, so a loop left
    // running would have shown itself within these 3.
    EXPECT_EQ(Released(), 0);
}

TEST_F(WaveTest, AnEnemyReachingTheEndOutsideAWaveIsStillRemoved) {
    Start();
    TowerDefense* td = Arena();
    TD::Enemy* walker = Enemy(0);
    // Keeps track of the enemy beyond its destruction, which the loop below waits for.
    engine::Ref<TD::Enemy> ref(walker);
    // Sends one enemy walking although the wave is only prepared and was never started.
    walker->Begin();
    ASSERT_TRUE(Until([&] { return !ref; }, 10)) << "it walked the road and went away";
    EXPECT_EQ(td->AliveEnemies.size(), 2u);
    EXPECT_EQ(td->Lives(), 0) << "no wave ran, so no life was counted";
    EXPECT_FALSE(td->WaveActive());
}

TEST_F(WaveTest, LootGrowsWithTheWorld) {
    // The loot is (11 + levelTotal) for each wave won so far: the first wave of the fifth world
    // pays 15, and its second pays 15 * 2 = 30.
    struct Case {
        int levelTotal;
        int wavesWon;
        int gems;
    };
    for (const Case c : {Case{0, 1, 11}, Case{4, 1, 15}, Case{4, 2, 30}}) {
        SCOPED_TRACE(testing::Message() << "world " << c.levelTotal << " wave " << c.wavesWon);
        Storage::LevelTotal.Set(c.levelTotal);
        // One less than wavesWon, because the case wins the last of them itself.
        engine::Prefs::SetInt("WaveIndex", c.wavesWon - 1);
        gem->Count = 0;
        if (!level) Start();
        TowerDefense* td = Arena();
        // The world is started only for the first case. Later ones read the changed progress with
        // Load, and PrepareWave then sets up the matching wave.
        td->Load();
        td->PrepareWave();
        td->StartWave();
        ASSERT_TRUE(Until([&] { return Released() == int(td->AliveEnemies.size()); }));
        while (!td->AliveEnemies.empty()) Kill(*Enemy(0));
        EXPECT_TRUE(Until([&] { return gem->Count == c.gems; })) << "got " << gem->Count;
        // Lets the aftermath of the win pass, such as the next wave being prepared after 2
        // seconds, before another case changes the stored values.
        Seconds(3.5f);
    }
}

TEST_F(WaveTest, WinningTheLastWaveClearsTheArenaAndMovesToTheNextWorld) {
    // Starts at the second and last wave. WavesTotal runs on across worlds, which is why the event
    // below carries 4 although this is wave index 1.
    engine::Prefs::SetInt("WaveIndex", 1);
    Storage::WavesTotal.Set(4);
    engine::Text* label = nullptr;
    Start([&](Level& world) {
        engine::GameObject* g = Unbuilt("World Label");
        g->AddComponent<engine::RectTransform>();
        label = g->AddComponent<engine::Text>();
        Wake(g);
        world.LevelText = label;
    });
    TowerDefense* td = Arena();
    engine::Ref<TD::Tower> tower = PlaceTower(1, {5, 0, 4});
    td->StartWave();
    ASSERT_TRUE(Until([&] { return Released() == 2; }));
    Kill(*Enemy(0));
    Kill(*Enemy(0));
    EXPECT_EQ(td->WaveIndex, 2);
    td->StartWave();  // the pad pressed again before the arena clears
    EXPECT_TRUE(log.Contains("none is left to start"));
    EXPECT_EQ(td->WaveIndex, 2);
    EXPECT_EQ(Released(), 0);
    // The count of waves won before this one, then the finished first world.
    EXPECT_EQ(Analytics::Sent(), (std::vector<std::string>{"event WaveCompleted_4", "finished true 0 0"}));
    EXPECT_EQ(Storage::WavesTotal.Get(), 5);
    EXPECT_FALSE(td->transform().Find("Chest")->gameObject().ActiveSelf()) << "no chest the arena clears";
    // 2.9 and then 0.2 seconds bracket the pause of 3 seconds before the arena is cleared. Until
    // then the tower stands and the end of the waves is not announced.
    Seconds(2.9f);
    EXPECT_TRUE(tower);
    EXPECT_EQ(allEndedCount, 0);
    Seconds(0.2f);
    EXPECT_FALSE(tower);
    EXPECT_EQ(allEndedCount, 1);
    // The store keeps the finished battle, with both waves won and one tower, until the next world
    // is stored. Closing the game in between therefore cannot bring the last wave back.
    EXPECT_EQ(engine::Prefs::GetInt("WaveIndex", -1), 2) << "a kill now finds the last wave won";
    EXPECT_EQ(engine::Prefs::GetInt("TowersCount", -1), 1);
    // The world controller covers the screen and moves on half a second later, storing the cleared
    // battle with the next world.
    Seconds(0.6f);
    EXPECT_EQ(Storage::LevelTotal.Get(), 1);
    EXPECT_EQ(engine::Prefs::GetInt("WaveIndex", -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("TowersCount", -1), 0);
    // Fetched anew, since td still points to the arena of the finished world; below it is only
    // compared, not used.
    TowerDefense* next = Arena();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, td);
    EXPECT_TRUE(next->WavePrepared());
    EXPECT_EQ(next->WaveIndex, 0);
    EXPECT_EQ(allEndedCount, 1);
    EXPECT_EQ(label->Value, "World 2");
}

TEST_F(WaveTest, ASavedWaveIndexPastTheLastWaveMovesOnAtOnce) {
    // The arena has two waves, so index 2 lies past the end and Start alone must announce that all
    // are over.
    engine::Prefs::SetInt("WaveIndex", 2);  // closed during the pause after the last win
    Start();
    EXPECT_EQ(allEndedCount, 1);
    Seconds(0.6f);
    EXPECT_EQ(Storage::LevelTotal.Get(), 1);
    EXPECT_TRUE(Arena()->WavePrepared());
    EXPECT_EQ(Arena()->WaveIndex, 0);
}

// The second argument is the gain per world, and the wave bonus adds a tenth per wave index: (10 +
// 5 * 2) * 1.2 = 24, or 20 without the bonus, and (3 + 5 * 1) * 1.1 = 8.8.
TEST(EnemyHealth, GrowsWithWorldAndWave) {
    struct Case {
        float startingHP;
        int levelTotal, waveIndex;
        bool waveBonus;
        float expected;
    };
    for (const Case c : {Case{10, 2, 2, true, 24}, Case{10, 2, 2, false, 20}, Case{3, 0, 0, true, 3},
                         Case{3, 1, 1, true, 8.8f}}) {
        EXPECT_FLOAT_EQ(TD::Enemy::HitPointsFor(c.startingHP, 5, c.levelTotal, c.waveIndex, c.waveBonus),
                        c.expected);
    }
}

TEST_F(WaveTest, PreparedEnemiesTakeTheirHealthFromWorldAndWave) {
    Storage::LevelTotal.Set(2);
    engine::Prefs::SetInt("WaveIndex", 1);
    Start();
    // World index 2 adds 2 * 5 = 10 to the starting 3, and wave index 1 adds a tenth, which makes
    // 14.3.
    EXPECT_FLOAT_EQ(Enemy(0)->Health->MaxHP(), (3 + 10) * 1.1f);
    EXPECT_FLOAT_EQ(Enemy(0)->Health->CurrentHP(), (3 + 10) * 1.1f);
}

}  // namespace
}  // namespace battle_test
