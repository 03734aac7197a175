/*
 * Earns nine worlds in a row against an in-memory preference store, installed globally for each
 * test, and checks the hammer total, the waiting attack and the number of store writes.
 */
#include "game/rules/world_reward.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "game/core/storage.h"

namespace {

class WorldRewardTest : public ::testing::Test {
protected:
    WorldRewardTest() { engine::Prefs::Install(store.get()); }
    // This body runs before the members are destroyed, so the global preferences let go of the
    // store while it still exists.
    ~WorldRewardTest() override { engine::Prefs::Install(nullptr); }

    std::unique_ptr<engine::PrefStore> store =
        engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
};

TEST_F(WorldRewardTest, EveryWorldBringsThreeHammersAndEveryThirdAnAttackOnARival) {
    for (int32_t finished = 0; finished < 9; ++finished) {
        const uint64_t writes = store->Writes();
        WorldReward::Earn(finished);
        EXPECT_EQ(store->Writes(), writes + 1) << "hammers and attack are stored with the reward";
        EXPECT_EQ(Storage::Hammers.Get(), 3 * (finished + 1)) << finished;
        // finished counts from 0, so 2, 5 and 8 stand for worlds 3, 6 and 9.
        EXPECT_EQ(WorldReward::AttackWaiting(), finished % 3 == 2) << "world " << finished + 1;
        WorldReward::Claim(0, 0, 1, nullptr);
        EXPECT_EQ(WorldReward::AttackWaiting(), finished % 3 == 2) << "the claim leaves the attack waiting";
        // Takes the attack off, so the false expected after world 4 does not depend on Earn
        // clearing it.
        WorldReward::AttackMade();
    }
}

}  // namespace
