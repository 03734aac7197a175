/*
 * Tests the typed preference handles and the DateTime they store. A handle pairs a key with a
 * default and goes to the installed store on each access, so the tests write through a handle and
 * inspect the store, or seed the store and read through a handle. Dynamic handles append the text
 * of a second key to a prefix. Times are packed into 64-bit integers stored as text, so many of
 * those tests fix the time zone first. The store must be installed before a handle is used, which
 * the fixture does.
 */
#include "game/core/persistence_storage.h"

#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/prefs/pref_store.h"

namespace Tarvex::PersistenceStorage {
namespace {

using engine::PrefStore;

// Has an EnumName overload below, so its values appear in keys by name, as in skin_PLAYER_HELMET.
enum class SkinSlot { PLAYER_HAT = 0, PLAYER_HELMET = 1, PLAYER_CAPE = 2 };

std::optional<std::string_view> EnumName(SkinSlot slot) {
    switch (slot) {
        case SkinSlot::PLAYER_HAT:
            return "PLAYER_HAT";
        case SkinSlot::PLAYER_HELMET:
            return "PLAYER_HELMET";
        case SkinSlot::PLAYER_CAPE:
            return "PLAYER_CAPE";
    }
    // Reached for a value outside the enum. The key then falls back to digits: slot 9 gives
    // skin_9.
    return std::nullopt;
}

// The one-byte underlying type checks that the key shows the number, tier-3, and not the character
// with that code.
enum class Tier : int8_t { Low = -3, High = 3 };  // no EnumName: keys carry the digits

// One hour in ticks, used for zone offsets.
constexpr int64_t kHour = 3600 * DateTime::TicksPerSecond;
// The int limits are held as 64-bit values so that kIntMax + 1 can be written in a table without
// overflowing.
constexpr int64_t kIntMax = std::numeric_limits<int>::max();
constexpr int64_t kIntMin = std::numeric_limits<int>::min();
constexpr int64_t kLongMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kLongMin = std::numeric_limits<int64_t>::min();
// The kind sits above the ticks in the packed form. Bit 63 is also the sign bit, so a packed local
// time prints as a negative number.
constexpr uint64_t kUtcBit = uint64_t{1} << 62;
constexpr uint64_t kLocalBit = uint64_t{1} << 63;

// POSIX rules, so the tests need no zone database.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
// POSIX offsets count westward: EST5 is five hours behind UTC, while CET-1 is one hour ahead. The
// M rules give the month, week and weekday of each clock change.
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";

// Switches the time zone for one scope. TZ belongs to the whole process, so other threads see the
// change too. Nested scopes restore correctly because they end in reverse order.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // The text is copied, since the pointer from getenv may become invalid once setenv runs.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ value; the destructor repeats it for the restored
        // one.
        tzset();
    }
    ~ScopedTimeZone() {
        // A variable that was not set has to be removed again, because an empty TZ is not the same
        // as none.
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all.
    std::optional<std::string> old_;
};

// Ticks of a proleptic Gregorian calendar time, read as written.
int64_t TicksOf(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    std::tm fields{};
    // std::tm counts years from 1900 and months from 0, so January 2024 is stored as 124 and 0.
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // timegm reads the fields as UTC whatever TZ says, so expected values do not shift with the
    // zone under test. Dates before 1970 give negative seconds, which the epoch offset brings back
    // to ticks counted from year 1.
    return DateTime::UnixEpochTicks + static_cast<int64_t>(timegm(&fields)) * DateTime::TicksPerSecond;
}

// Gives each test its own empty in-memory store, installed for the length of the test. The handles
// are given no store; they reach this one through the global preferences.
class PersistenceTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Prefs::Install(store_.get()); }
    void TearDown() override { engine::Prefs::Install(nullptr); }

    // The single key the store holds, to prove a handle wrote exactly where it should.
    std::string OnlyKey() const {
        const nlohmann::json dump = store_->Dump();
        // With no key or several, the count comes back in angle brackets. The comparison then
        // fails and its message shows how many keys there were.
        return dump.size() == 1 ? dump.begin().key() : fmt::format("<{} keys>", dump.size());
    }

    std::unique_ptr<PrefStore> store_ = PrefStore::Open(std::string(PrefStore::kMemoryPath));
};

// ---------------------------------------------------------------------------------------------
// Plain handles.

TEST_F(PersistenceTest, EachPlainHandleWritesItsSlotAndEncoding) {
    BoolProperty flag("flag", false);
    IntProperty coins("coins", 0);
    LongProperty gold("gold", 0);
    FloatProperty volume("volume", 1.0f);
    StringProperty name("name", "");
    DateTimeProperty seen("seen", DateTime{});

    flag.Set(true);
    coins.Set(-7);
    gold.Set(5'000'000'000);
    volume.Set(0.25f);
    name.Set("Ada");
    // A default DateTime has zero ticks and an unspecified kind, so it packs to 0 and the stored
    // text is one digit.
    seen.Set(DateTime{});

    // The default passed here differs from the expected value, so a key that was not written would
    // be noticed.
    EXPECT_EQ(store_->GetInt("flag", -1), 1);
    EXPECT_EQ(store_->GetInt("coins", 0), -7);
    EXPECT_EQ(store_->GetString("gold", ""), "5000000000");
    EXPECT_EQ(store_->GetInt("gold", -1), -1) << "beyond 32 bits, so it lives in the string slot";
    EXPECT_EQ(store_->GetFloat("volume", 0), 0.25f);
    EXPECT_EQ(store_->GetString("name", ""), "Ada");
    EXPECT_EQ(store_->GetString("seen", ""), "0");

    EXPECT_TRUE(flag.Get());
    EXPECT_EQ(coins.Get(), -7);
    EXPECT_EQ(gold.Get(), 5'000'000'000);
    EXPECT_EQ(volume.Get(), 0.25f);
    EXPECT_EQ(name.Get(), "Ada");

    flag.Set(false);
    // False is written as 0, not by deleting the key; a missing key would read as -1 here.
    EXPECT_EQ(store_->GetInt("flag", -1), 0);
}

TEST_F(PersistenceTest, ValueAccessorsGoThroughTheVirtualPair) {
    IntProperty coins("coins", 3);
    // Access through the base reference must reach the int handle's own slot, so both accessors
    // have to dispatch to the derived class.
    Property<int>& base = coins;
    EXPECT_EQ(base.Value(), 3);
    base.SetValue(11);
    EXPECT_EQ(store_->GetInt("coins", 0), 11);
    EXPECT_EQ(base.Value(), 11);
}

// Describes one stored state and what a bool handle should read from it. A null stored function
// leaves the key missing.
struct BoolCase {
    const char* name;
    std::function<void(PrefStore&, const std::string&)> stored;
    bool defaultValue;
    bool expected;
};

// A stored integer other than 1 reads as false even when the default is true. The default counts
// only when the int slot has no value, which includes a key holding text.
TEST_F(PersistenceTest, BoolIsTrueOnlyForAStoredOne) {
    // The value is captured by copy because the returned function runs long after this call has
    // ended.
    const auto storeInt = [](int v) { return [v](PrefStore& s, const std::string& k) { s.SetInt(k, v); }; };
    const std::vector<BoolCase> cases{
        {"one", storeInt(1), false, true},
        {"zero", storeInt(0), true, false},
        {"two", storeInt(2), true, false},
        {"minus one", storeInt(-1), true, false},
        {"missing, default true", nullptr, true, true},
        {"missing, default false", nullptr, false, false},
        {"text slot, default true", [](PrefStore& s, const std::string& k) { s.SetString(k, "1"); }, true,
         true},
        {"text slot, default false", [](PrefStore& s, const std::string& k) { s.SetString(k, "1"); }, false,
         false},
    };
    for (const BoolCase& c : cases) {
        store_->DeleteAll();
        if (c.stored) c.stored(*store_, "flag");
        // The key that the dynamic handle builds from the prefix flag and the key 7.
        if (c.stored) c.stored(*store_, "flag7");
        EXPECT_EQ(BoolProperty("flag", c.defaultValue).Get(), c.expected) << c.name;
        EXPECT_EQ(DynamicBoolProperty<int>("flag", c.defaultValue).Get(7), c.expected) << c.name;
    }
}

TEST_F(PersistenceTest, KeyHoldingAnotherSlotReadsAsMissing) {
    const DateTime fallbackTime{TicksOf(2020, 5, 1), DateTimeKind::Utc};
    store_->SetString("text", "5");
    store_->SetInt("int", 5);
    store_->SetFloat("float", 5.0f);

    // The defaults differ from the seeded 5, so a value converted from another slot would show up
    // as a wrong result.
    EXPECT_EQ(IntProperty("text", 9).Get(), 9);
    EXPECT_EQ(IntProperty("float", 9).Get(), 9);
    EXPECT_EQ(FloatProperty("text", 1.5f).Get(), 1.5f);
    EXPECT_EQ(FloatProperty("int", 1.5f).Get(), 1.5f);
    EXPECT_EQ(StringProperty("int", "d").Get(), "d");
    // Long values live as text, so even an integer in the int slot is not picked up.
    EXPECT_EQ(LongProperty("int", 8).Get(), 8);
    EXPECT_EQ(DateTimeProperty("int", fallbackTime).Get().ticks, fallbackTime.ticks);
    EXPECT_EQ(DynamicIntProperty<std::string>("", 9).Get("text"), 9);
    EXPECT_EQ(DynamicStringProperty<std::string>("", "d").Get("float"), "d");
}

TEST_F(PersistenceTest, ErasingTheStoreResetsEveryHandle) {
    IntProperty coins("coins", 10);
    StringProperty name("name", "Nobody");
    DynamicIntProperty<int> built("built_buildings", -1);
    coins.Set(50);
    name.Set("Ada");
    built.Set(2, 1);
    // The handles stay alive across the erase. They must return their defaults afterwards, which
    // fails if one remembers the value it last wrote.
    store_->DeleteAll();
    EXPECT_EQ(coins.Get(), 10);
    EXPECT_EQ(name.Get(), "Nobody");
    EXPECT_EQ(built.Get(2), -1);
}

// ---------------------------------------------------------------------------------------------
// Increase and the 64-bit text slot.

struct IncreaseCase {
    // No value means the key is missing, and Increase then starts from the default.
    std::optional<int64_t> stored;
    int64_t defaultValue;
    int64_t delta;
    int64_t expected;
};

// Going past either end continues at the other: 2147483647 + 1 gives -2147483648. With the key
// missing, a default of 10 and a delta of 5 store 15.
TEST_F(PersistenceTest, IntIncreaseWrapsAtThirtyTwoBits) {
    const std::vector<IncreaseCase> cases{
        {3, 0, -5, -2},
        {kIntMax, 0, 1, kIntMin},
        {kIntMin, 0, -1, kIntMax},
        {std::nullopt, 10, 5, 15},
        {0, 0, kIntMin, kIntMin},
    };
    for (const IncreaseCase& c : cases) {
        store_->DeleteAll();
        if (c.stored) store_->SetInt("coins", static_cast<int>(*c.stored));
        // The plain and the dynamic handle get the same start value, the latter under the prefix
        // used followed by 12.
        if (c.stored) store_->SetInt("used12", static_cast<int>(*c.stored));
        IntProperty("coins", static_cast<int>(c.defaultValue)).Increase(static_cast<int>(c.delta));
        DynamicIntProperty<int>("used", static_cast<int>(c.defaultValue))
            .Increase(12, static_cast<int>(c.delta));
        EXPECT_EQ(store_->GetInt("coins", 0), c.expected) << c.delta;
        EXPECT_EQ(store_->GetInt("used12", 0), c.expected) << c.delta;
    }
}

TEST_F(PersistenceTest, LongIncreaseUsesSixtyFourBits) {
    // The second case crosses the 32-bit limit without wrapping, from 2147483647 to 2147483648.
    // Only the 64-bit maximum wraps, to the 64-bit minimum.
    const std::vector<IncreaseCase> cases{
        {5'000'000'000, 0, 1, 5'000'000'001},
        {kIntMax, 0, 1, kIntMax + 1},
        {kLongMax, 0, 1, kLongMin},
        {-3, 0, -5, -8},
        {std::nullopt, 4, 1, 5},
    };
    for (const IncreaseCase& c : cases) {
        store_->DeleteAll();
        if (c.stored) store_->SetString("gold", std::to_string(*c.stored));
        LongProperty("gold", c.defaultValue).Increase(c.delta);
        EXPECT_EQ(store_->GetString("gold", ""), std::to_string(c.expected));
    }
}

TEST_F(PersistenceTest, LongReadsOnlyWholeDecimalText) {
    // The whole text must be the number. A lenient parser such as std::stoll would accept the
    // leading space, the plus sign and the 12 in 12x, but here these give the default 77. The last
    // case is one past the 64-bit maximum.
    const std::vector<std::pair<std::string, int64_t>> cases{
        {"-42", -42},
        {"9223372036854775807", kLongMax},
        {"-9223372036854775808", kLongMin},
        {"0", 0},
        {"abc", 77},
        {"", 77},
        {"12x", 77},
        {" 5", 77},
        {"5 ", 77},
        {"+5", 77},
        {"1e3", 77},
        {"9223372036854775808", 77},
    };
    for (const auto& [text, expected] : cases) {
        store_->SetString("gold", text);
        EXPECT_EQ(LongProperty("gold", 77).Get(), expected) << '"' << text << '"';
    }
}

// ---------------------------------------------------------------------------------------------
// Keys of dynamic handles.

struct KeyCase {
    // The write and the read use separate handles, so the value can pass between them only through
    // the store.
    std::string expectedKey;
    std::function<void()> write;
    std::function<bool()> readBack;
};

TEST_F(PersistenceTest, DynamicKeysAppendTheKeyText) {
    // Negative keys keep their sign, so -1 yields groundCoinsUsed-1. A string key is appended as
    // it is, spaces included, and an empty optional adds nothing, which leaves the bare prefix.
    const std::vector<KeyCase> cases{
        {"groundCoinsUsed-1", [] { DynamicBoolProperty<int>("groundCoinsUsed", false).Set(-1, true); },
         [] { return DynamicBoolProperty<int>("groundCoinsUsed", false).Get(-1); }},
        {"groundCoinsUsed12", [] { DynamicIntProperty<int>("groundCoinsUsed", 0).Set(12, 5); },
         [] { return DynamicIntProperty<int>("groundCoinsUsed", 0).Get(12) == 5; }},
        {"built_buildings0", [] { DynamicIntProperty<int>("built_buildings", 0).Set(0, 1); },
         [] { return DynamicIntProperty<int>("built_buildings", 0).Get(0) == 1; }},
        {"n-2147483648", [] { DynamicIntProperty<int>("n", 0).Set(std::numeric_limits<int>::min(), 1); },
         [] { return DynamicIntProperty<int>("n", 0).Get(std::numeric_limits<int>::min()) == 1; }},
        {"n5000000000", [] { DynamicIntProperty<int64_t>("n", 0).Set(5'000'000'000, 1); },
         [] { return DynamicIntProperty<int64_t>("n", 0).Get(5'000'000'000) == 1; }},
        {"skin_PLAYER_HELMET",
         [] { DynamicBoolProperty<SkinSlot>("skin_", false).Set(SkinSlot::PLAYER_HELMET, true); },
         [] { return DynamicBoolProperty<SkinSlot>("skin_", false).Get(SkinSlot::PLAYER_HELMET); }},
        {"skin_9", [] { DynamicBoolProperty<SkinSlot>("skin_", false).Set(static_cast<SkinSlot>(9), true); },
         [] { return DynamicBoolProperty<SkinSlot>("skin_", false).Get(static_cast<SkinSlot>(9)); }},
        {"tier-3", [] { DynamicStringProperty<Tier>("tier", "").Set(Tier::Low, "x"); },
         [] { return DynamicStringProperty<Tier>("tier", "").Get(Tier::Low) == "x"; }},
        {"res_gold 2", [] { DynamicStringProperty<std::string>("res_", "").Set("gold 2", "x"); },
         [] { return DynamicStringProperty<std::string>("res_", "").Get("gold 2") == "x"; }},
        {"alone", [] { DynamicIntProperty<std::optional<int>>("alone", 0).Set(std::nullopt, 3); },
         [] { return DynamicIntProperty<std::optional<int>>("alone", 0).Get(std::nullopt) == 3; }},
        {"alone4", [] { DynamicIntProperty<std::optional<int>>("alone", 0).Set(4, 3); },
         [] { return DynamicIntProperty<std::optional<int>>("alone", 0).Get(4) == 3; }},
        {"skin_unlocked_PLAYER_HELMET4",
         [] {
             // KeyText builds a key from two parts, with the slot name in the prefix and the
             // number as the dynamic key. The read below spells out the prefix to show that both
             // give the same key.
             DynamicBoolProperty<int>("skin_unlocked_" + KeyText(SkinSlot::PLAYER_HELMET), false)
                 .Set(4, true);
         },
         [] { return DynamicBoolProperty<int>("skin_unlocked_PLAYER_HELMET", false).Get(4); }},
    };
    for (const KeyCase& c : cases) {
        // OnlyKey needs exactly one entry, so the previous case's key has to go first.
        store_->DeleteAll();
        c.write();
        EXPECT_EQ(OnlyKey(), c.expectedKey);
        EXPECT_TRUE(c.readBack()) << c.expectedKey;
    }
}

TEST_F(PersistenceTest, DynamicEntriesAreIndependent) {
    DynamicIntProperty<int> used("used", 0);
    DynamicStringProperty<int> names("name", "none");
    used.Set(1, 10);
    // Entry 2 has no value yet, so the increase starts from the default 0 and stores 3 without
    // touching entry 1.
    used.Increase(2, 3);
    names.Set(1, "one");
    EXPECT_EQ(used.Get(1), 10);
    EXPECT_EQ(used.Get(2), 3);
    EXPECT_EQ(used.Get(3), 0);
    EXPECT_EQ(names.Get(1), "one");
    EXPECT_EQ(names.Get(2), "none");
}

// ---------------------------------------------------------------------------------------------
// Times.

class PersistenceDateTimeTest : public PersistenceTest {
protected:
    // In force for the whole test body. A test that needs another zone puts a second scope on top.
    ScopedTimeZone zone_{kBerlin};
};

TEST_F(PersistenceDateTimeTest, LocalTimeIsStoredAsItsUtcInstantAndReadsBackLocal) {
    // The offset is one hour in winter and two in summer. The dates before 1970 and the parts of a
    // second check that no ticks are lost where Unix time is negative. In the year 1 case, 06:00
    // becomes 05:00 UTC and stays in range.
    const std::vector<std::pair<int64_t, int64_t>> localAndOffset{
        {TicksOf(2024, 1, 15, 9, 30, 5) + 1'234'567, 1 * kHour},
        {TicksOf(2024, 7, 14, 18, 0, 0) + 9'999'999, 2 * kHour},
        {TicksOf(1, 1, 1, 6, 0, 0), 1 * kHour},
        {TicksOf(1960, 5, 5, 12, 0, 0) + 5'000'000, 1 * kHour},
    };
    DateTimeProperty seen("seen", DateTime{});
    for (const auto& [localTicks, offset] : localAndOffset) {
        seen.Set(DateTime{localTicks, DateTimeKind::Local});
        const std::string text = store_->GetString("seen", "");
        // The local flag is the sign bit, so the text starts with a minus.
        ASSERT_EQ(text.front(), '-') << text;
        const uint64_t packed = static_cast<uint64_t>(std::stoll(text));
        // The ticks under the flag are UTC: 09:30:05 in January is stored as 08:30:05.
        EXPECT_EQ(packed, static_cast<uint64_t>(localTicks - offset) | kLocalBit);

        const DateTime back = seen.Get();
        EXPECT_EQ(back.ticks, localTicks);
        EXPECT_EQ(back.kind, DateTimeKind::Local);
    }
    ScopedTimeZone noDaylightSaving("XST-5");  // a clock in the repeated autumn hour cannot round-trip
    const DateTime now = DateTime::Now();
    seen.Set(now);
    EXPECT_EQ(seen.Get().ticks, now.ticks);
}

TEST_F(PersistenceDateTimeTest, UtcAndUnspecifiedKeepTheirKind) {
    DateTimeProperty seen("seen", DateTime{});
    const int64_t ticks = TicksOf(2023, 3, 4, 5, 6, 7);
    seen.Set(DateTime{ticks, DateTimeKind::Utc});
    // A UTC time keeps its ticks and gains only the kind bit. An unspecified one, further down,
    // has no flag and is stored as its bare ticks.
    EXPECT_EQ(store_->GetString("seen", ""), std::to_string(static_cast<uint64_t>(ticks) | kUtcBit));
    EXPECT_EQ(seen.Get().kind, DateTimeKind::Utc);
    EXPECT_EQ(seen.Get().ticks, ticks);
    seen.Set(DateTime{ticks, DateTimeKind::Unspecified});
    EXPECT_EQ(store_->GetString("seen", ""), std::to_string(ticks));
    EXPECT_EQ(seen.Get().kind, DateTimeKind::Unspecified);
}

TEST_F(PersistenceDateTimeTest, UnreadableTextReadsTheDefault) {
    const DateTime fallback{TicksOf(2021, 2, 3), DateTimeKind::Utc};
    // Besides malformed text, the list holds well-formed numbers that are no valid time: ticks
    // past the maximum, both kind bits set at once, and a value too large for 64 bits.
    const std::vector<std::string> texts{
        "abc",
        "",
        "12abc",
        "-",
        std::to_string(DateTime::MaxTicks + 1),
        std::to_string(static_cast<int64_t>(kUtcBit | kLocalBit | 5)),
        "99999999999999999999",
    };
    DateTimeProperty seen("seen", fallback);
    for (const std::string& text : texts) {
        store_->SetString("seen", text);
        const DateTime got = seen.Get();
        EXPECT_EQ(got.ticks, fallback.ticks) << '"' << text << '"';
        // The kind is compared too, since the default must come back whole and not just its ticks.
        EXPECT_EQ(got.kind, fallback.kind) << '"' << text << '"';
    }
    store_->DeleteKey("seen");
    EXPECT_EQ(seen.Get().ticks, fallback.ticks);
}

TEST_F(PersistenceDateTimeTest, TimeThatCannotBePackedWritesTheDefault) {
    // The ticks may be too low or too high, the kind may not exist, or the UTC shift may leave the
    // range: local 0 in this zone would be minus one hour in UTC.
    const std::vector<DateTime> unpackable{
        {-1, DateTimeKind::Unspecified},
        {DateTime::MaxTicks + 1, DateTimeKind::Utc},
        {0, DateTimeKind::Local},  // an hour before year 1 in UTC
        {5, static_cast<DateTimeKind>(3)},
    };
    DateTimeProperty zero("zero", DateTime{});
    const DateTime fallback{TicksOf(2022, 1, 1), DateTimeKind::Utc};
    // A second handle with a non-zero default shows that the default itself is written, not a
    // fixed 0.
    DateTimeProperty withDefault("other", fallback);
    for (const DateTime& time : unpackable) {
        zero.Set(time);
        withDefault.Set(time);
        EXPECT_EQ(store_->GetString("zero", ""), "0") << time.ticks;
        EXPECT_EQ(store_->GetString("other", ""), std::to_string(*fallback.TryToBinary())) << time.ticks;
    }
}

// ---------------------------------------------------------------------------------------------
// DateTime itself.

struct ZoneCase {
    // The utc and local ticks name the same instant in this zone, and the test converts in both
    // directions.
    const char* zone;
    int64_t utc;
    int64_t local;
};

TEST(PersistedDateTimeTest, ConversionsFollowTheZoneRules) {
    // The two March cases are one second apart in UTC but go from 01:59:59 to 03:00:00 locally, as
    // the clock skips an hour. The extra 123 ticks must survive conversion, although zone rules
    // work in whole seconds.
    const std::vector<ZoneCase> cases{
        {kBerlin, TicksOf(2024, 1, 15, 12), TicksOf(2024, 1, 15, 13)},
        {kBerlin, TicksOf(2024, 7, 15, 12), TicksOf(2024, 7, 15, 14)},
        {kBerlin, TicksOf(2024, 3, 31, 0, 59, 59), TicksOf(2024, 3, 31, 1, 59, 59)},
        {kBerlin, TicksOf(2024, 3, 31, 1, 0, 0), TicksOf(2024, 3, 31, 3, 0, 0)},
        {kNewYork, TicksOf(2024, 1, 15, 12), TicksOf(2024, 1, 15, 7)},
        {kNewYork, TicksOf(2024, 7, 15, 12) + 123, TicksOf(2024, 7, 15, 8) + 123},
        {"UTC0", TicksOf(1999, 12, 31, 23, 59, 59), TicksOf(1999, 12, 31, 23, 59, 59)},
    };
    for (const ZoneCase& c : cases) {
        // Built anew for each case, so the earlier zone is restored before the next one is set.
        ScopedTimeZone zone(c.zone);
        const DateTime local = DateTime{c.utc, DateTimeKind::Utc}.ToLocalTime();
        EXPECT_EQ(local.kind, DateTimeKind::Local);
        EXPECT_EQ(local.ticks, c.local) << c.zone << " " << (local.ticks - c.local) / kHour << "h off";
        const DateTime utc = local.ToUniversalTime();
        EXPECT_EQ(utc.kind, DateTimeKind::Utc);
        EXPECT_EQ(utc.ticks, c.utc) << c.zone;
        // An unspecified time is UTC to ToLocalTime and local to ToUniversalTime.
        EXPECT_EQ(DateTime{c.utc}.ToLocalTime().ticks, c.local);
        EXPECT_EQ(DateTime{c.local}.ToUniversalTime().ticks, c.utc);
    }
}

TEST(PersistedDateTimeTest, ConversionsClampToTheRange) {
    ScopedTimeZone zone(kBerlin);
    const DateTime latest{DateTime::MaxTicks, DateTimeKind::Utc};
    const DateTime earliest{0, DateTimeKind::Local};
    // One hour later would pass the maximum, and the earliest local time would fall below 0. Both
    // conversions stop at the limit, whereas packing that same earliest time is refused.
    EXPECT_EQ(latest.ToLocalTime().ticks, DateTime::MaxTicks);
    EXPECT_EQ(earliest.ToUniversalTime().ticks, 0);
}

TEST(PersistedDateTimeTest, BinaryFormPacksKindIntoTheTopBits) {
    ScopedTimeZone zone(kBerlin);
    // At 10:00 in July this zone is two hours ahead, so the packed form holds 08:00 UTC plus the
    // local bit.
    const int64_t july = TicksOf(2024, 7, 1, 10);
    const std::vector<std::pair<DateTime, uint64_t>> cases{
        {{0, DateTimeKind::Unspecified}, 0},
        {{DateTime::MaxTicks, DateTimeKind::Unspecified}, static_cast<uint64_t>(DateTime::MaxTicks)},
        {{5, DateTimeKind::Utc}, 5 | kUtcBit},
        {{DateTime::MaxTicks, DateTimeKind::Utc}, static_cast<uint64_t>(DateTime::MaxTicks) | kUtcBit},
        {{july, DateTimeKind::Local}, static_cast<uint64_t>(july - 2 * kHour) | kLocalBit},
    };
    for (const auto& [time, packed] : cases) {
        // TryToBinary and ToBinary agree for times that can be packed. They differ only for the
        // rejected ones in the next test.
        ASSERT_EQ(time.TryToBinary(), static_cast<int64_t>(packed)) << time.ticks;
        EXPECT_EQ(time.ToBinary(), static_cast<int64_t>(packed));
        const std::optional<DateTime> back = DateTime::FromBinary(static_cast<int64_t>(packed));
        ASSERT_TRUE(back.has_value());
        // Unpacking a local value adds the offset again, so the original wall clock ticks return.
        EXPECT_EQ(back->ticks, time.ticks);
        EXPECT_EQ(back->kind, time.kind);
    }
}

TEST(PersistedDateTimeTest, BinaryFormRejectsWhatItCannotHold) {
    ScopedTimeZone zone(kBerlin);
    EXPECT_FALSE(DateTime{-1}.TryToBinary());
    EXPECT_FALSE(DateTime{DateTime::MaxTicks + 1}.TryToBinary());
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_FALSE((DateTime{0, DateTimeKind::Local}.TryToBinary()));
    EXPECT_FALSE((DateTime{1, static_cast<DateTimeKind>(3)}.TryToBinary()));
    // ToBinary has no way to report failure and returns 0, which is also the packed form of a
    // default DateTime. TryToBinary tells the two apart.
    EXPECT_EQ(DateTime{-1}.ToBinary(), 0);

    // kUtcBit - 1 sets the 62 tick bits and no flag, which is far above the largest valid tick
    // count. The last value has valid UTC ticks, but its local time would be an hour too late.
    const std::vector<uint64_t> rejected{
        static_cast<uint64_t>(DateTime::MaxTicks) + 1, kUtcBit - 1, kUtcBit | kLocalBit,
        static_cast<uint64_t>(DateTime::MaxTicks) | kLocalBit,  // local wall time passes year 9999
    };
    for (uint64_t packed : rejected)
        EXPECT_FALSE(DateTime::FromBinary(static_cast<int64_t>(packed))) << packed;
}

TEST(PersistedDateTimeTest, StoredLocalTimeIsReadWithTheZoneInForceNow) {
    const int64_t utc = TicksOf(2024, 1, 15, 12);
    int64_t packed = 0;
    {
        ScopedTimeZone zone(kBerlin);
        // Noon UTC is 13:00 here, yet the packed number keeps noon, so the local hour is worked
        // out again on reading.
        packed = DateTime{utc, DateTimeKind::Utc}.ToLocalTime().ToBinary();
    }
    // The first zone has already been undone at the end of the inner scope. The same instant now
    // reads as 07:00.
    ScopedTimeZone zone(kNewYork);
    const std::optional<DateTime> back = DateTime::FromBinary(packed);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ticks, TicksOf(2024, 1, 15, 7));
    EXPECT_EQ(back->kind, DateTimeKind::Local);
}

TEST(PersistedDateTimeTest, ClocksAndCalendar) {
    ScopedTimeZone zone(kNewYork);
    // Whole seconds only, taken before the clock under test is read. Up to a second of truncation
    // plus the time between the two readings explains the two-second allowance.
    const int64_t wall =
        DateTime::UnixEpochTicks + static_cast<int64_t>(std::time(nullptr)) * DateTime::TicksPerSecond;
    const DateTime utcNow = DateTime::UtcNow();
    EXPECT_EQ(utcNow.kind, DateTimeKind::Utc);
    EXPECT_LE(std::abs(utcNow.ticks - wall), 2 * DateTime::TicksPerSecond);
    const DateTime now = DateTime::Now();
    EXPECT_EQ(now.kind, DateTimeKind::Local);
    // The clock is read twice here, so the values are compared within one second and not for
    // equality.
    EXPECT_LE(std::abs(now.ticks - DateTime::UtcNow().ToLocalTime().ticks), DateTime::TicksPerSecond);

    EXPECT_EQ(TicksOf(1, 1, 1), DateTime::MinTicks);
    // The maximum is the last tick before year 10000: the final second of 9999, plus one second,
    // less one tick.
    EXPECT_EQ(TicksOf(9999, 12, 31, 23, 59, 59) + DateTime::TicksPerSecond - 1, DateTime::MaxTicks);
}

TEST(PersistedDateTimeTest, OrderingLooksAtTicksOnly) {
    // Equal ticks of different kinds compare as equal even where the zone makes them different
    // instants. Convert both to one kind before comparing real moments.
    EXPECT_EQ((DateTime{5, DateTimeKind::Utc}), (DateTime{5, DateTimeKind::Local}));
    EXPECT_LT((DateTime{4, DateTimeKind::Local}), (DateTime{5, DateTimeKind::Utc}));
    EXPECT_GT(DateTime{6}, DateTime{5});
    EXPECT_NE(DateTime{6}, DateTime{5});
}

}  // namespace
}  // namespace Tarvex::PersistenceStorage
