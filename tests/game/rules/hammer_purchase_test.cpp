/*
 * Buys hammers with gems against an in-memory preference store and checks both the running count
 * and what was stored. Gems must be loaded from the store before they can pay, and a sale also
 * needs a price in range and no hammers left. A sale changes gems and hammers in a single write,
 * and a refusal writes nothing.
 */
#include "game/rules/hammer_purchase.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "game/core/storage.h"
#include "game/shared/resource.h"

namespace {

class HammerPurchaseTest : public ::testing::Test {
protected:
    HammerPurchaseTest() {
        // The member store is already open here, since members are initialised before the
        // constructor body runs.
        engine::Prefs::Install(store.get());
        gems.Name = "Gem";
    }
    // Detached before the members are destroyed, so Prefs is not left pointing at a store that is
    // gone.
    ~HammerPurchaseTest() override { engine::Prefs::Install(nullptr); }

    int StoredGems() const { return engine::Prefs::GetInt(gems.Key(), -999); }

    std::unique_ptr<engine::PrefStore> store =
        engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
    Resource gems;
};

TEST_F(HammerPurchaseTest, OneHammerIsSoldForThePriceOnlyOnceTheHammersAreSpent) {
    constexpr int kMax = Storage::MAX_COUNT;
    struct Case {
        const char* what;
        int storedGems;
        int32_t price;
        int32_t hammers;
        bool affordable;
        bool bought;
        int gemsAfter;
    };
    // Affordable looks at gems and price only, which is why the case with a hammer left is
    // affordable and still not bought.
    const Case cases[] = {
        {"enough gems", 40, 25, 0, true, true, 15},
        {"exactly the price", 25, 25, 0, true, true, 0},
        {"one gem short", 24, 25, 0, false, false, 24},
        {"no gems", 0, 25, 0, false, false, 0},
        {"a hammer still left", 100, 25, 1, true, false, 100},
        {"a saved count above the range reads as the most", std::numeric_limits<int>::max(), 25, 0, true,
         true, kMax - 25},
        {"a negative saved count reads as none", -40, 25, 0, false, false, 0},
        {"a price of nothing is no sale", 40, 0, 0, false, false, 40},
        {"a negative price is no sale", 40, -5, 0, false, false, 40},
        {"a price beyond any count is no sale", kMax, kMax + 1, 0, false, false, kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Prefs::SetInt(gems.Key(), c.storedGems);
        Storage::Hammers.Set(c.hammers);
        // Load brings the saved count into range: -40 becomes 0, and the largest int becomes kMax.
        // The store is expected to show 0 as well, even though nothing is sold.
        gems.Load();
        EXPECT_EQ(HammerPurchase::Affordable(gems, c.price), c.affordable);
        // Taken after the setup, whose own writes must not count as part of the sale.
        const uint64_t writes = store->Writes();
        EXPECT_EQ(HammerPurchase::Buy(gems, c.price), c.bought);
        EXPECT_EQ(store->Writes(), writes + (c.bought ? 1 : 0)) << "gems and hammer in one write, or nothing";
        EXPECT_EQ(gems.Count, c.gemsAfter);
        EXPECT_EQ(StoredGems(), c.gemsAfter);
        EXPECT_EQ(Storage::Hammers.Get(), c.bought ? 1 : c.hammers);
    }
}

TEST_F(HammerPurchaseTest, ASecondTapPaysNothingMoreAndGemsNeverReadFromTheStoreBuyNothing) {
    engine::Prefs::SetInt(gems.Key(), 60);
    Storage::Hammers.Set(0);
    Resource unread;
    unread.Name = "Gem";
    // The count is set by hand without a Load, so 60 gems on paper still cannot pay 25.
    unread.Count = 60;
    EXPECT_FALSE(HammerPurchase::Affordable(unread, 25)) << "its payment could not be saved";
    EXPECT_FALSE(HammerPurchase::Buy(unread, 25));
    EXPECT_EQ(Storage::Hammers.Get(), 0);
    gems.Load();
    EXPECT_TRUE(HammerPurchase::Buy(gems, 25));
    // The 35 gems left would cover the price again; the hammer just bought is what stops a second
    // sale.
    EXPECT_FALSE(HammerPurchase::Buy(gems, 25));
    EXPECT_EQ(StoredGems(), 35);
    EXPECT_EQ(Storage::Hammers.Get(), 1);
}

}  // namespace
