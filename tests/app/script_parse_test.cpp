/*
 * Feeds script text to app::Script::Parse and compares the error word for word, then covers
 * loading a folder as a script and comparing a stored preference with text. No game is started;
 * the last test needs just an in-memory store installed for the preference lookup.
 */
#include <string>

#include <gtest/gtest.h>

#include "app/script.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"

namespace {

TEST(ScriptParseTest, EveryLineIsCheckedBeforeTheFirstFrame) {
    struct Case {
        const char* text;
        const char* error;  // empty when the script is sound
    };
    // Errors start with the script name given to Parse and a line number counted from 1. Names may
    // hold spaces, as in World/Gate Post: walkto has its number after the name and expectnear has
    // its numbers before it. A screenshot name needs something in front of .png, in either case of
    // letters.
    const Case cases[] = {
        {"wait 1\n# a comment\nframes 3\nstick 0 1 0.5\nwalkto World/Gate Post 0.3\nrelease\n", ""},
        {"pref coins int 3\nexpect coins >= 3\nuntil coins == 3 5\nkey T\ntap 50 50\n", ""},
        {"wait 1\nframes 2\ndance 3\n", "s:3: dance: unknown command"},
        {"frames 1e300\n", "s:1: frames: needs a whole number of frames"},
        {"frames 2.5\n", "s:1: frames: needs a whole number of frames"},
        {"wait nan\n", "s:1: wait: needs seconds"},
        {"wait -1\n", "s:1: wait: needs seconds"},
        {"stick 0 1\n", "s:1: stick: wrong number of arguments"},
        {"stick 0 inf 2\n", "s:1: stick: needs DX DY SECONDS"},
        {"press 10\n", "s:1: press: wrong number of arguments"},
        {"tap x 10\n", "s:1: tap: needs X Y in percent of the screen"},
        {"key Banana\n", "s:1: key: unknown key Banana"},
        {"expect coins ~ 3\n", "s:1: expect: unknown comparison ~"},
        {"until coins == 3 soon\n", "s:1: until: needs seconds"},
        {"pref coins long 3\n", "s:1: pref: type must be int, float or string"},
        {"pref coins float many\n", "s:1: pref: needs a number"},
        {"walkto\n", "s:1: walkto: wrong number of arguments"},
        {"expectnear 1 2 0.5 World/Gate Post\n", ""},
        {"expectnear 1 2 -1 Gate\n", "s:1: expectnear: needs X Z R NAME"},
        {"screenshot shots/first.PNG\n", ""},
        {"screenshot prefs.db\n", "s:1: screenshot: needs a file name ending in .png"},
        {"screenshot prefs.db-wal\n", "s:1: screenshot: needs a file name ending in .png"},
        {"screenshot .png\n", "s:1: screenshot: needs a file name ending in .png"},
        {"screenshot a.png b.png\n", "s:1: screenshot: wrong number of arguments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto script = app::Script::Parse("s", c.text, error);
        // The two results must agree: an empty error column demands a script, and any other text
        // demands none.
        EXPECT_EQ(script.has_value(), std::string(c.error).empty());
        EXPECT_EQ(error, c.error);
    }
}

TEST(ScriptParseTest, AFolderIsNoScript) {
    std::string error;
    EXPECT_FALSE(app::Script::Load("tests", error));
    EXPECT_EQ(error, "cannot read script tests");
}

TEST(ScriptParseTest, StoredTextThatIsNotUtf8IsComparedNotThrownOn) {
    auto store = engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
    // Install gets a raw pointer and the unique_ptr here stays the owner, so the pointer is taken
    // out again before the store is destroyed.
    engine::Prefs::Install(store.get());
    store->SetString("name", "\xff\xfe");
    // Starts as true so that the false expected below must have been written by the call. The
    // return value says that the comparison could be made, and holds says how it came out.
    bool holds = true;
    std::string why;
    EXPECT_TRUE(app::ComparePref("name", "==", "abc", holds, why));
    EXPECT_FALSE(holds);
    EXPECT_NE(why.find("name is"), std::string::npos) << why;
    engine::Prefs::Install(nullptr);
}

}  // namespace
