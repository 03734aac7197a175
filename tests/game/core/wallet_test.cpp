#include "game/core/wallet.h"

#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "game/core/storage.h"

namespace {

class WalletTest : public ::testing::Test {
protected:
    WalletTest() { engine::Prefs::Install(store.get()); }
    ~WalletTest() override { engine::Prefs::Install(nullptr); }

    std::unique_ptr<engine::PrefStore> store =
        engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
};

// The save format: 64-bit wallets as decimal text, 32-bit ones in the integer slot.
TEST_F(WalletTest, EachWalletKeepsItsKeyAndSlot) {
    Storage::CurrencyMain.Set(5'000'000'000);
    Storage::CurrencySecond.Set(12);
    Storage::Keys.Set(3);
    Storage::Hammers.Set(9);
    EXPECT_EQ(store->GetString("currency_main", ""), "5000000000");
    EXPECT_EQ(store->GetString("gems", ""), "12");
    EXPECT_EQ(store->GetInt("keys", -1), 3);
    EXPECT_EQ(store->GetInt("hammers", -1), 9);
}

TEST_F(WalletTest, ChangesSaturateAtBothEnds) {
    constexpr int64_t kMax = Storage::MAX_BALANCE;
    const struct {
        int64_t start, add, end;
    } cases[] = {
        {10, 5, 15},
        {10, -15, 0},
        {kMax - 1, 5, kMax},
        {kMax, std::numeric_limits<int64_t>::max(), kMax},
        {3, std::numeric_limits<int64_t>::min(), 0},
    };
    for (const auto& c : cases) {
        Storage::CurrencyMain.Set(c.start);
        Storage::CurrencyMain.Add(c.add);
        EXPECT_EQ(Storage::CurrencyMain.Get(), c.end) << c.start << " + " << c.add;
    }
    Storage::Keys.Set(Storage::MAX_COUNT);
    Storage::Keys.Add(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Storage::Keys.Get(), Storage::MAX_COUNT);
    Storage::Keys.Set(-4);
    EXPECT_EQ(Storage::Keys.Get(), 0) << "a write below empty stores empty";
}

TEST_F(WalletTest, SpendingTakesOnlyWhatTheBalanceHolds) {
    const struct {
        int64_t balance, price;
        bool paid;
        int64_t left;
    } cases[] = {{300, 300, true, 0},
                 {300, 120, true, 180},
                 {299, 300, false, 299},
                 {50, 0, true, 50},
                 {50, -10, false, 50}};
    for (const auto& c : cases) {
        Storage::CurrencyMain.Set(c.balance);
        int raised = 0;
        engine::Subscription s = Storage::CurrencyMain.OnChanged.Subscribe([&] { ++raised; });
        EXPECT_EQ(Storage::CurrencyMain.CanAfford(c.price), c.price <= c.balance) << c.price;
        EXPECT_EQ(Storage::CurrencyMain.Spend(c.price), c.paid) << c.balance << " - " << c.price;
        EXPECT_EQ(Storage::CurrencyMain.Get(), c.left);
        EXPECT_EQ(raised, c.paid ? 1 : 0) << "a refused payment writes nothing";
    }
}

}  // namespace
