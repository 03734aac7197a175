/*
 * Runs the arena's save and load against the preference store: towers and the wave index are
 * written under plain keys, the arena loads them, and the tests compare the live towers, the
 * rewritten keys and the log. A load also writes back what it accepted, so damaged entries vanish
 * from the store and later towers move up to fill the gap. Values meant for the start-up load must
 * be in the store before Start; later rounds call Load on the running arena instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "battle_fixture.h"
#include "engine/physics/collider.h"
#include "game/battle/melee_tower.h"
#include "game/world/health.h"

namespace battle_test {
namespace {

using TD::TowerDefense;

class TowerSaveTest : public BattleFixture {
protected:
    // Writes one tower's five keys under its index and leaves TowersCount alone, so the caller
    // must set the count before a load.
    static void SaveTower(int i, int type, glm::vec3 p, int level) {
        const std::string n = std::to_string(i);
        engine::Prefs::SetInt("TowerType" + n, type);
        engine::Prefs::SetFloat("TowerPos" + n + "x", p.x);
        engine::Prefs::SetFloat("TowerPos" + n + "y", p.y);
        engine::Prefs::SetFloat("TowerPos" + n + "z", p.z);
        engine::Prefs::SetInt("TowerLevel" + n, level);
    }
    struct Saved {
        int type;
        glm::vec3 position;
        int level;
    };
    // A missing key reads as -1, which no valid kind or level uses, so an absent entry cannot pass
    // for a good one.
    static Saved Read(int i) {
        const std::string n = std::to_string(i);
        return {engine::Prefs::GetInt("TowerType" + n, -1),
                {engine::Prefs::GetFloat("TowerPos" + n + "x", -1),
                 engine::Prefs::GetFloat("TowerPos" + n + "y", -1),
                 engine::Prefs::GetFloat("TowerPos" + n + "z", -1)},
                engine::Prefs::GetInt("TowerLevel" + n, -1)};
    }
};

TEST_F(TowerSaveTest, RestoresTowersInSavedOrderAndRewritesTheSameValues) {
    const Saved saved[] = {{0, {5, 0, 0}, 2}, {1, {6, 0, 4}, 1}, {2, {12, 0, 4}, 0}};
    for (int i = 0; i < 3; ++i) SaveTower(i, saved[i].type, saved[i].position, saved[i].level);
    engine::Prefs::SetInt("TowersCount", 3);
    engine::Prefs::SetInt("WaveIndex", 1);
    // This test makes no Load call of its own, so starting the level has to restore the towers.
    Start();
    TowerDefense* td = Arena();
    EXPECT_EQ(td->WaveIndex, 1);
    ASSERT_EQ(td->Towers.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TD::Tower* tower = td->Towers[size_t(i)].Get();
        EXPECT_EQ(int(tower->TowerType), saved[i].type);
        EXPECT_EQ(tower->TowerLevel, saved[i].level);
        EXPECT_EQ(tower->transform().Position(), saved[i].position);
        EXPECT_TRUE(tower->Trigger->Enabled()) << "a restored tower stands";
        const Saved again = Read(i);
        EXPECT_EQ(again.type, saved[i].type);
        EXPECT_EQ(again.position, saved[i].position);
        EXPECT_EQ(again.level, saved[i].level);
    }
    EXPECT_EQ(engine::Prefs::GetInt("TowersCount", -1), 3);
    // The level-2 melee tower got its level's model and strength.
    auto* melee = dynamic_cast<TD::MeleeTower*>(td->Towers[0].Get());
    ASSERT_NE(melee, nullptr);
    // A restored tower gets only its own level's increment: 2 + 4 = 6 blocked enemies. Two
    // upgrades made in play add both increments and reach 2 + 2 + 4 = 8.
    EXPECT_EQ(melee->EnemyBlockCount, 2 + 4);
    EXPECT_FLOAT_EQ(melee->Health->MaxHP(), 4 + 16);
    EXPECT_FALSE(melee->Level0Objects[0]->ActiveSelf());
    EXPECT_TRUE(melee->Level2Objects[0]->ActiveSelf());
}

TEST_F(TowerSaveTest, DamagedSavedTowersAreSkippedWithALogLine) {
    struct Case {
        const char* what;
        int type;
        int level;
        // The default spot is a good one, so the first four cases fail through kind or level
        // alone.
        glm::vec3 position{8, 0, 4};
    };
    const Case bad[] = {{"unknown kind", 3, 0},
                        {"negative kind", -1, 0},
                        {"level too high", 1, 3},
                        {"negative level", 2, -1},
                        {"far off the battlefield", 1, 0, {1e30f, 0, 4}},
                        {"deep below it", 1, 0, {8, -500, 4}},
                        {"not a number", 1, 0, {8, std::nanf(""), 4}}};
    for (const Case& c : bad) {
        SCOPED_TRACE(c.what);
        engine::Prefs::DeleteAll();
        SaveTower(0, 1, {6, 0, 4}, 0);
        SaveTower(1, c.type, c.position, c.level);
        SaveTower(2, 2, {12, 0, 4}, 1);
        engine::Prefs::SetInt("TowersCount", 3);
        log.Clear();
        if (!level) Start();
        TowerDefense* td = Arena();
        // Loading over the towers already standing must still end with two, so a load replaces the
        // arena's towers and does not add to them.
        td->Load();
        ASSERT_EQ(td->Towers.size(), 2u);
        EXPECT_EQ(td->Towers[0]->TowerType, TD::TowerType::Archer);
        EXPECT_EQ(td->Towers[1]->TowerType, TD::TowerType::Cannon);
        EXPECT_TRUE(log.Contains("saved tower 1 skipped"));
        // What is stored again holds only the good towers.
        EXPECT_EQ(engine::Prefs::GetInt("TowersCount", -1), 2);
        // The cannon saved at index 2 now sits at index 1, because the bad entry between the good
        // ones is closed up.
        EXPECT_EQ(Read(1).type, 2);
        Frame();
    }
}

TEST_F(TowerSaveTest, ADamagedTowerCountRestoresNothing) {
    // One good tower is stored at index 0, yet neither count restores it: a count out of range
    // discards the whole list.
    for (int count : {-4, 100000}) {
        SCOPED_TRACE(count);
        SaveTower(0, 1, {6, 0, 4}, 0);
        engine::Prefs::SetInt("TowersCount", count);
        log.Clear();
        if (!level) Start();
        Arena()->Load();
        EXPECT_TRUE(Arena()->Towers.empty());
        EXPECT_TRUE(log.Contains("saved tower count"));
    }
}

TEST_F(TowerSaveTest, ASavedWaveIndexOutsideTheWavesStartsTheFirstWave) {
    Start();
    const int waves = Arena()->MaxWaveCount();
    struct Case {
        const char* what;
        int stored;
        int loaded;
    };
    // With 5 waves, for example, 4 and 5 are kept while 6 and -3 become 0.
    const Case cases[] = {
        {"negative", -3, 0},
        {"past the waves", waves + 1, 0},
        {"the largest integer", std::numeric_limits<int>::max(), 0},
        {"inside", waves - 1, waves - 1},
        // What a kill in the pause after the last won wave leaves: the world moves on as it would have.
        {"the wave count", waves, waves},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Prefs::SetInt("WaveIndex", c.stored);
        engine::Prefs::SetInt("TowersCount", 0);
        log.Clear();
        Arena()->Load();
        EXPECT_EQ(Arena()->WaveIndex, c.loaded);
        // The log line appears exactly when the stored index was replaced.
        EXPECT_EQ(log.Contains("saved wave index"), c.loaded != c.stored);
    }
}

// Placing and upgrading write the store by themselves; Save is called by hand only after the
// destruction.
TEST_F(TowerSaveTest, PlacingAndUpgradingSaves) {
    Start();
    TD::Tower* melee = PlaceTower(0, {5, 0, 0});
    PlaceTower(2, {12, 0, 4});
    EXPECT_EQ(engine::Prefs::GetInt("TowersCount", -1), 2);
    EXPECT_EQ(Read(1).type, 2);
    melee->UpgradeTower();
    EXPECT_EQ(Read(0).level, 1);
    // A tower gone from the arena (destroyed by anything) is no longer saved.
    engine::Destroy(&melee->gameObject());
    // The frame lets the destruction go through before Save counts the towers.
    Frame();
    Arena()->Save();
    EXPECT_EQ(engine::Prefs::GetInt("TowersCount", -1), 1);
    // The cannon has moved from index 1 to index 0.
    EXPECT_EQ(Read(0).type, 2);
}

}  // namespace
}  // namespace battle_test
