// The store's copy as text, which the browser keeps in localStorage while IndexedDB catches up.
#include "engine/prefs/pref_journal.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"

namespace engine {
namespace {

std::unique_ptr<PrefStore> Store() {
    return PrefStore::Open(std::string(PrefStore::kMemoryPath));
}

TEST(PrefJournal, CarriesEveryEntryInItsSlotAndReplacesWhatTheStoreHeld) {
    auto saved = Store();
    saved->SetInt("Wood_resource", 26);
    saved->SetInt("Negative", -2147483647 - 1);
    saved->SetFloat("Volume", 1.0f);  // a whole float stays a float
    saved->SetFloat("Pitch", 0.1f);
    saved->SetString("Name", "Zoë \"the\" woodcutter");
    saved->SetString("Empty", "");
    const std::string journal = PrefJournal::Write(*saved);
    EXPECT_EQ(journal.find('\n'), std::string::npos) << "one line";

    auto stale = Store();
    stale->SetInt("Wood_resource", 23);
    stale->SetInt("Gone", 5);
    const uint64_t writes = stale->Writes();
    EXPECT_TRUE(PrefJournal::Apply(*stale, journal));
    EXPECT_EQ(stale->Writes(), writes + 1) << "one write group";
    EXPECT_EQ(stale->Dump(), saved->Dump());
    EXPECT_FALSE(stale->HasKey("Gone"));
    EXPECT_EQ(stale->GetFloat("Volume", 0), 1.0f);
    EXPECT_EQ(stale->GetInt("Volume", 7), 7) << "not turned into an int";
    EXPECT_EQ(stale->GetFloat("Pitch", 0), 0.1f);

    EXPECT_FALSE(PrefJournal::Apply(*stale, journal)) << "nothing to do the second time";
    EXPECT_EQ(stale->Writes(), writes + 1);
}

// The journal comes from outside the game: what is not one leaves the store alone, and an entry
// no slot can hold is dropped, with a line saying so, while the rest is restored.
TEST(PrefJournal, RefusesWhatIsNoJournalAndDropsEntriesNoSlotHolds) {
    for (const char* text : {"", "not json", "[1, 2]", "\"text\"", "{\"Wood\": 3"}) {
        SCOPED_TRACE(text);
        auto store = Store();
        store->SetInt("Wood_resource", 4);
        LogCapture log;
        EXPECT_FALSE(PrefJournal::Apply(*store, text));
        EXPECT_EQ(store->GetInt("Wood_resource", 0), 4);
        EXPECT_EQ(log.Count("not a JSON object"), 1);
    }
    auto store = Store();
    LogCapture log;
    EXPECT_TRUE(PrefJournal::Apply(*store, R"({"Wood_resource": 12, "Big": 2147483648, "Small": -2147483649,
        "Huge": 1e300, "Nothing": null, "List": [1], "Yes": true, "Half": 0.5})"));
    EXPECT_EQ(store->Dump(), (nlohmann::json{{"Wood_resource", 12}, {"Half", 0.5}}));
    for (const char* key : {"Big", "Small", "Huge", "Nothing", "List", "Yes"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(log.Count(std::string("journal's ") + key + " holds"), 1);
    }
}

}  // namespace
}  // namespace engine
