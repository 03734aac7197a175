// The script checker and runner read one table of commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "app/script.h"
#include "app/scripted_program.h"
#include "engine/prefs/prefs.h"

namespace {

class ScriptVerbsTest : public app_test::ScriptedProgram {};

// Every command the checker accepts is carried out, on a line the checker passes, in a headless
// game; headless there is nothing to take a picture of, and the screenshot must say so.
TEST_F(ScriptVerbsTest, EveryCommandTheCheckerAcceptsRuns) {
    Boot("verbs");
    const std::map<std::string_view, std::string> headlessFailures = {
        {"screenshot", "screenshot: needs --offscreen or a window"}};
    std::set<std::string_view> names;
    for (const app::ScriptRunner::Verb& verb : app::ScriptRunner::Verbs()) {
        SCOPED_TRACE(std::string(verb.name));
        EXPECT_TRUE(names.insert(verb.name).second) << "named twice";
        const std::string text(verb.example);
        std::string parseError;
        const auto script = app::Script::Parse("example", text, parseError);
        ASSERT_TRUE(script) << parseError;
        EXPECT_TRUE(std::ranges::any_of(script->commands, [&](const app::ScriptCommand& c) {
            return c.verb == verb.name;
        })) << "the example uses its command";
        const bool ran = Run(text);
        if (const auto known = headlessFailures.find(verb.name); known != headlessFailures.end()) {
            EXPECT_FALSE(ran);
            EXPECT_NE(error_.find(known->second), std::string::npos) << error_;
        } else {
            EXPECT_TRUE(ran) << error_;
        }
    }
    EXPECT_EQ(engine::Prefs::GetInt("ScriptCheck", 0), 3) << "pref wrote its value";
}

// Commands that never went through the parse are checked by the runner all the same.
TEST_F(ScriptVerbsTest, CommandsBuiltByHandAreCheckedBeforeTheyRun) {
    Boot("verbs-by-hand");
    struct Case {
        app::ScriptCommand command;
        const char* error;
    };
    const Case cases[] = {
        {{1, "dance", {"3"}}, "hand:1: dance: unknown command"},
        {{2, "wait", {"-1"}}, "hand:2: wait: needs seconds"},
        {{3, "pref", {"k", "int", "1.5"}}, "hand:3: pref: needs a 32-bit integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        app::ScriptRunner runner(*program_, app::Script{"hand", {c.command}});
        std::string error;
        EXPECT_FALSE(runner.Run(error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
