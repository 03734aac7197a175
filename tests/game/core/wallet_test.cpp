/*
 * Tests how the wallets store, change and repair their balances, using an in-memory preference
 * store. Additions stop at zero and at the maximum, payments either go through whole or change
 * nothing, and unusable stored values are corrected on reading. Several tests place raw data in
 * the store and read it through a wallet, while others write through the wallet and inspect the
 * raw store. The wallets are global, so each test installs its own store.
 */
#include "game/core/wallet.h"

#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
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
    // This amount is above the 32-bit maximum of 2147483647, so it would come back changed if any
    // step narrowed it.
    Storage::CurrencyMain.Set(5'000'000'000);
    Storage::CurrencySecond.Set(12);
    Storage::Keys.Set(3);
    Storage::Hammers.Set(9);
    EXPECT_EQ(store->GetString("currency_main", ""), "5000000000");
    EXPECT_EQ(store->GetString("gems", ""), "12");
    // The integer wallets are read from the integer slot, with -1 as a fallback that no wallet
    // would store, so a missing key cannot look like a balance.
    EXPECT_EQ(store->GetInt("keys", -1), 3);
    EXPECT_EQ(store->GetInt("hammers", -1), 9);
}

TEST_F(WalletTest, ChangesSaturateAtBothEnds) {
    constexpr int64_t kMax = Storage::MAX_BALANCE;
    // Going from 10 by -15 ends at 0, not -5. The two extreme additions would overflow if summed
    // directly, as the maximum balance plus the largest 64-bit value does not fit, so the limit
    // must be applied without first forming that sum.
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
    // The 32-bit wallet needs the same care: its top count plus the largest int exceeds the range
    // of an int.
    Storage::Keys.Add(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Storage::Keys.Get(), Storage::MAX_COUNT);
    Storage::Keys.Set(-4);
    EXPECT_EQ(Storage::Keys.Get(), 0) << "a write below empty stores empty";
}

TEST_F(WalletTest, SpendingTakesOnlyWhatTheBalanceHolds) {
    // The edges are a price equal to the balance, which is paid and leaves 0, and one coin short,
    // 299 against 300, which is refused untouched. A price of 0 succeeds, while -10 is refused, so
    // spending can never add money.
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
        // Subscribed after the starting balance is set, so that write is not counted.
        engine::Subscription s = Storage::CurrencyMain.OnChanged.Subscribe([&] { ++raised; });
        // A negative price counts as affordable here although spending it is refused, so this
        // answer alone does not promise that a payment will succeed.
        EXPECT_EQ(Storage::CurrencyMain.CanAfford(c.price), c.price <= c.balance) << c.price;
        EXPECT_EQ(Storage::CurrencyMain.Spend(c.price), c.paid) << c.balance << " - " << c.price;
        EXPECT_EQ(Storage::CurrencyMain.Get(), c.left);
        // A free purchase still writes and notifies once, even though the balance stays at 50.
        EXPECT_EQ(raised, c.paid ? 1 : 0) << "a refused payment writes nothing";
    }
}

// A stored value the wallet cannot take as it is reads as the nearest balance it can be, said once
// in the log and stored so, and never reaches arithmetic that would wrap.
TEST_F(WalletTest, AStoredValueOutsideTheWalletIsRefusedWithOneLine) {
    constexpr int kIntMax = std::numeric_limits<int>::max();
    using Slot = engine::PrefStore::Slot;
    // Each row puts a raw value in one slot and gives the balance it should read as. Whole numbers
    // beyond the limit become the nearest limit, but text that cannot be parsed reads as 0. That
    // includes the twenty nines, which exceed even 64 bits. A value in the wrong slot also reads
    // as 0, such as the integer 500 under a text wallet.
    const struct {
        const char* key;
        Slot slot;
        const char* text;
        int number;
        int64_t reads;
        bool logged;
    } cases[] = {
        {"currency_main", Slot::String, "250", 0, 250, false},
        {"currency_main", Slot::String, "abc", 0, 0, true},
        {"currency_main", Slot::String, "-5", 0, 0, true},
        {"currency_main", Slot::String, "12 coins", 0, 0, true},
        {"currency_main", Slot::String, "1000000000000", 0, Storage::MAX_BALANCE, true},
        {"currency_main", Slot::Int, "", 500, 0, true},
        {"gems", Slot::String, "", 0, 0, true},
        {"gems", Slot::String, "99999999999999999999", 0, 0, true},
        {"keys", Slot::Int, "", 4, 4, false},
        {"keys", Slot::Int, "", kIntMax, Storage::MAX_COUNT, true},
        {"keys", Slot::Int, "", -1, 0, true},
        {"keys", Slot::String, "3", 0, 0, true},
        {"hammers", Slot::Float, "", 0, 0, true},
    };
    // Widens the result so that wallets of both sizes can be compared with one expected column. An
    // unlisted key falls through to hammers.
    const auto read = [](const std::string& key) -> int64_t {
        if (key == "currency_main") return Storage::CurrencyMain.Get();
        if (key == "gems") return Storage::CurrencySecond.Get();
        if (key == "keys") return Storage::Keys.Get();
        return Storage::Hammers.Get();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + (c.slot == Slot::String ? c.text : std::to_string(c.number)));
        if (c.slot == Slot::String) store->SetString(c.key, c.text);
        if (c.slot == Slot::Int) store->SetInt(c.key, c.number);
        if (c.slot == Slot::Float) store->SetFloat(c.key, 2.5f);
        // Capturing starts after the raw write, so only lines logged by the two reads are counted.
        engine::LogCapture log;
        EXPECT_EQ(read(c.key), c.reads);
        // The second read finds the corrected value that the first one stored, so it gives the
        // same answer without logging again.
        EXPECT_EQ(read(c.key), c.reads);
        EXPECT_EQ(log.Count(c.key), c.logged ? 1 : 0) << "one line, and only for a refused value";
    }
    // The raw value is already the largest int, so adding 1 to it directly would overflow. The
    // wallet has to bring it into range before adding.
    store->SetInt("keys", kIntMax);
    Storage::Keys.Add(1);
    EXPECT_EQ(store->GetInt("keys", -1), Storage::MAX_COUNT) << "a key collected at the top does not wrap";
}

}  // namespace
