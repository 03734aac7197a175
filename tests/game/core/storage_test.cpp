/*
 * Exercises the static storage properties against an in-memory preference store: their defaults,
 * clamping, key names and change events, and the random choice of a skin to unlock. The properties
 * are global, but what they read lives in the installed store, so a new store for each test gives
 * a clean start. Tests write through a property and look at the raw store, or write raw values and
 * read through the property. The random tests lock a chosen set of skins and seed the shared
 * generator first.
 */
#include "game/core/storage.h"

#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"

namespace {

class StorageTest : public ::testing::Test {
protected:
    // Must run before a test touches any property, since the properties reach their values through
    // the installed store.
    StorageTest() { engine::Prefs::Install(store.get()); }
    ~StorageTest() override { engine::Prefs::Install(nullptr); }

    // Writes the flag of every skin id, locked ones included, so the result does not depend on
    // what an earlier call left. An empty set unlocks them all.
    static void UnlockAllBut(const std::set<int>& locked) {
        for (int i = 0; i < Skin::SKIN_COUNT; ++i) Storage::SkinHelmet.Unlocked.Set(i, !locked.contains(i));
    }

    std::unique_ptr<engine::PrefStore> store =
        engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
};

// Counts raises of the four wallet events while it lives.
struct WalletEventCounts {
    // The counters come before the subscriptions because members are initialised in order and the
    // handlers write to them. The handlers hold this object's address, so it must stay where it
    // was built.
    int main = 0, gems = 0, keys = 0, hammers = 0;
    engine::Subscription a = Storage::CurrencyMain.OnChanged.Subscribe([this] { ++main; });
    engine::Subscription b = Storage::CurrencySecond.OnChanged.Subscribe([this] { ++gems; });
    engine::Subscription c = Storage::Keys.OnChanged.Subscribe([this] { ++keys; });
    engine::Subscription d = Storage::Hammers.OnChanged.Subscribe([this] { ++hammers; });
};

// Two things are checked together: a write notifies even if the value is unchanged, and it reaches
// no other wallet's listeners. Display code may rely on the first to refresh.
TEST_F(StorageTest, EachWalletRaisesOnlyItsOwnEventOnEveryWrite) {
    struct Case {
        const char* wallet;
        // All four wallets are handled as 64-bit values here so that one loop can drive them; the
        // lambdas for the two 32-bit wallets convert at the edge.
        std::function<void(int64_t)> set;
        std::function<int64_t()> get;
        const char* key;
        // A pointer to the counter that this wallet should raise, applied below to whichever
        // counts object is live.
        int WalletEventCounts::*raised;
    };
    const Case cases[] = {
        {"CurrencyMain", [](int64_t v) { Storage::CurrencyMain.Set(v); },
         [] { return Storage::CurrencyMain.Get(); }, "currency_main", &WalletEventCounts::main},
        {"CurrencySecond", [](int64_t v) { Storage::CurrencySecond.Set(v); },
         [] { return Storage::CurrencySecond.Get(); }, "gems", &WalletEventCounts::gems},
        {"Keys", [](int64_t v) { Storage::Keys.Set(int32_t(v)); },
         [] { return int64_t(Storage::Keys.Get()); }, "keys", &WalletEventCounts::keys},
        {"Hammers", [](int64_t v) { Storage::Hammers.Set(int32_t(v)); },
         [] { return int64_t(Storage::Hammers.Get()); }, "hammers", &WalletEventCounts::hammers},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wallet);
        // Built anew for each case, so counts start at zero and the previous case's subscriptions
        // are gone.
        WalletEventCounts counts;
        c.set(7);
        c.set(7);  // the same value again still notifies
        EXPECT_EQ(c.get(), 7);
        EXPECT_TRUE(store->HasKey(c.key));
        // Walks all four counters. For the keys case this expects main 0, gems 0, keys 2 and
        // hammers 0.
        for (int WalletEventCounts::*e : {&WalletEventCounts::main, &WalletEventCounts::gems,
                                          &WalletEventCounts::keys, &WalletEventCounts::hammers})
            EXPECT_EQ(counts.*e, e == c.raised ? 2 : 0);
    }
}

// These properties share the store with the wallets but not their events, so listeners of a
// balance are not woken by unrelated saves.
TEST_F(StorageTest, OtherMembersRaiseNoWalletEvent) {
    WalletEventCounts counts;
    Storage::BuilderExperience.Set(5);
    Storage::LevelTotal.Set(2);
    Storage::SoundEnabled.Set(false);
    EXPECT_EQ(counts.gems + counts.main + counts.keys + counts.hammers, 0);
}

TEST_F(StorageTest, FreshAndErasedStoresReadTheDefaults) {
    // Shared by both passes, so an erased store is held to exactly the same defaults as one never
    // written.
    auto expectDefaults = [] {
        EXPECT_EQ(Storage::CurrencyMain.Get(), 0);
        EXPECT_EQ(Storage::CurrencySecond.Get(), 0);
        EXPECT_EQ(Storage::Keys.Get(), 0);
        EXPECT_TRUE(Storage::SoundEnabled.Get());
        EXPECT_TRUE(Storage::VibrationEnabled.Get());
        EXPECT_TRUE(Storage::AutoEquipSkins.Get());
        EXPECT_FALSE(Storage::BuildTutorialShown.Get());
        EXPECT_FALSE(Storage::FirstTimeAppLaunched.Get());
        EXPECT_EQ(Storage::LevelTotal.Get(), 0);
        EXPECT_EQ(Storage::SkinHelmet.Selected(), 0);
        // Skin 0 is selected by default yet does not count as unlocked, so being selected must not
        // be taken as proof of being unlocked.
        EXPECT_FALSE(Storage::SkinHelmet.Unlocked.Get(0));
    };
    {
        SCOPED_TRACE("fresh");
        expectDefaults();
    }
    // Each value below differs from its default; otherwise the check after the erase could pass
    // without anything having been erased.
    Storage::CurrencyMain.Set(900);
    Storage::Keys.Set(4);
    Storage::SoundEnabled.Set(false);
    Storage::AutoEquipSkins.Set(false);
    Storage::BuildTutorialShown.Set(true);
    Storage::FirstTimeAppLaunched.Set(true);
    Storage::LevelTotal.Set(3);
    Storage::SkinHelmet.Unlocked.Set(0, true);
    Storage::SkinHelmet.SetSelected(2);
    // The erase goes around the properties. One that kept its own copy of a value would still
    // answer 900 for the main currency afterwards.
    engine::Prefs::DeleteAll();
    {
        SCOPED_TRACE("erased");
        expectDefaults();
    }
}

// The world number feeds the pile's size, enemy strength and rewards: a hostile one must not reach them.
TEST_F(StorageTest, WorldAndWaveTotalsReadInsideTheirRange) {
    struct Case {
        Tarvex::PersistenceStorage::IntProperty* total;
        int stored;
        int read;
    };
    const Case cases[] = {
        {&Storage::LevelTotal, -7, 0},
        {&Storage::LevelTotal, 1'000'000, Storage::MAX_LEVEL_TOTAL},
        {&Storage::LevelTotal, 12, 12},
        {&Storage::WavesTotal, std::numeric_limits<int>::max(), Storage::MAX_COUNT},
        {&Storage::WavesTotal, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total->propertyName + " " + std::to_string(c.stored));
        // Written straight to the preferences so that the property's setter has no chance to limit
        // it, as with a damaged or edited save.
        engine::Prefs::SetInt(c.total->propertyName, c.stored);
        // The read has to come before the next check, because reading is what corrects the stored
        // number: -7 reads as 0 and 0 is then in the store.
        EXPECT_EQ(c.total->Get(), c.read);
        EXPECT_EQ(engine::Prefs::GetInt(c.total->propertyName, 0), c.read) << "stored back clamped";
    }
}

// Changing any of these strings would leave existing saves unread under the old key. Properties
// with an index append it directly to the name, so building 4 is saved under "built_buildings4".
TEST_F(StorageTest, KeysAreTheSaveFormat) {
    struct Case {
        std::function<void()> write;
        const char* key;
    };
    const Case cases[] = {
        {[] { Storage::SoundEnabled.Set(false); }, "sound_enabled"},
        {[] { Storage::VibrationEnabled.Set(false); }, "vibration_enabled"},
        {[] { Storage::BuilderExperience.Set(1); }, "city_builder_experience"},
        {[] { Storage::BuildTutorialShown.Set(true); }, "BuildTutorialShown"},
        {[] { Storage::BuiltBuildings.Set(4, 2); }, "built_buildings4"},
        {[] { Storage::GroundCoinsUsed.Set(11, true); }, "groundCoinsUsed11"},
        {[] { Storage::BuiltTotal.Set(1); }, "built_total"},
        {[] { Storage::Hammers.Set(1); }, "hammers"},
        {[] { Storage::LevelTotal.Set(1); }, "level_total"},
        {[] { Storage::WavesTotal.Set(1); }, "WavesTotal"},
        {[] { Storage::FirstTimeAppLaunched.Set(true); }, "FirstTimeAppLaunched"},
        {[] { Storage::AutoEquipSkins.Set(false); }, "AutoEquipCachedValue"},
        {[] { Storage::PreviousExtraGemsUsedTime.Set(Tarvex::DateTime{1000}); }, "PreviousExtraGemsUsedTime"},
        {[] { Storage::PreviousGroundCoinsRefillTime.Set(Tarvex::DateTime{1000}); },
         "PreviousGroundCoinsRefillTime"},
        {[] { Storage::SkinHelmet.Unlocked.Set(12, true); }, "skin_unlocked_PLAYER_HELMET12"},
        {[] { Storage::SkinHelmet.SetSelected(5); }, "skin_selected_PLAYER_HELMET"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Emptied before each write, so the size check below counts this write's keys alone.
        store->DeleteAll();
        c.write();
        // Exactly one key also rules out a setter that quietly saves something extra beside its
        // own value.
        EXPECT_EQ(store->Dump().size(), 1u);
        EXPECT_TRUE(store->HasKey(c.key));
    }
    EXPECT_EQ(Storage::KEYS_LEVEL_FREQUENCY, 3);
}

TEST_F(StorageTest, SelectingASkinStoresItAndNotifiesEveryWrite) {
    int raised = 0;
    engine::Subscription s = Storage::SkinHelmet.OnSelectedSkinChanged.Subscribe([&] {
        // Checked inside the handler, this proves that the new selection is stored before
        // listeners are told, so a listener may read it at once.
        EXPECT_EQ(store->GetInt("skin_selected_PLAYER_HELMET", -1), Storage::SkinHelmet.Selected());
        ++raised;
    });
    Storage::SkinHelmet.SetSelected(9);
    // Selecting the same skin again is still expected to notify, which brings the count to 2.
    Storage::SkinHelmet.SetSelected(9);
    EXPECT_EQ(Storage::SkinHelmet.Selected(), 9);
    EXPECT_EQ(raised, 2);
    // The lookup returns the shared object itself, so changes made through it are seen by all
    // other users.
    EXPECT_EQ(&Storage::FindSkinByType(SkinType::PLAYER_HELMET), &Storage::SkinHelmet);
}

// With nothing left to unlock, both the skin group and the storage-wide call return an empty
// optional, which callers must test before use.
TEST_F(StorageTest, NoSkinToUnlockOnceAllAreUnlocked) {
    UnlockAllBut({});
    EXPECT_FALSE(Storage::SkinHelmet.GetRandomSkinToUnlock().has_value());
    EXPECT_FALSE(Storage::GetRandomSkinToUnlock().has_value());
}

// The locked set includes the lowest id, 0, where a draw that skipped the start of the range would
// be noticed.
TEST_F(StorageTest, RandomSkinIsAlwaysALockedOneAndEveryLockedOneCanCome) {
    const std::set<int> locked = {0, 9, 14};
    UnlockAllBut(locked);
    // A fixed seed makes the 200 draws the same on each run, so this test cannot fail by chance.
    engine::Random::Seed(3);
    std::set<int> seen;
    for (int draw = 0; draw < 200; ++draw) {
        const std::optional<SkinResult> r = Storage::GetRandomSkinToUnlock();
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->skin, &Storage::SkinHelmet);
        EXPECT_TRUE(locked.contains(r->id)) << r->id;
        seen.insert(r->id);
    }
    // Equality works in both directions: no unlocked id was drawn, and each of the three locked
    // ones came up at least once.
    EXPECT_EQ(seen, locked);

    // With a single candidate the result is certain whatever the generator gives, so no new seed
    // is needed.
    UnlockAllBut({6});
    const std::optional<SkinResult> only = Storage::SkinHelmet.GetRandomSkinToUnlock();
    ASSERT_TRUE(only.has_value());
    EXPECT_EQ(only->id, 6);
}

TEST_F(StorageTest, RandomSkinFollowsTheSeed) {
    UnlockAllBut({1, 2, 3, 5, 8, 13});
    // Seeding inside the helper restarts the sequence on each call. Drawing does not unlock
    // anything here, so the same six candidates remain for all twelve draws and the optional is
    // never empty.
    auto draws = [](uint64_t seed) {
        engine::Random::Seed(seed);
        std::vector<int> ids;
        for (int i = 0; i < 12; ++i) ids.push_back(Storage::GetRandomSkinToUnlock()->id);
        return ids;
    };
    const std::vector<int> first = draws(77);
    EXPECT_EQ(draws(77), first);
    // Twelve draws from six candidates make an accidental match between two seeds very unlikely,
    // and with fixed seeds the outcome stays the same.
    EXPECT_NE(draws(78), first);
}

}  // namespace
