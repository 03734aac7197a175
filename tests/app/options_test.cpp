/*
 * Checks how command line arguments turn into an app::Options: a full set, an empty list and lists
 * that must be refused. The tests go through Parse, which yields an empty optional on refusal and
 * copies the error text out when the caller passes a string for it.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace {

std::optional<app::Options> Parse(std::vector<std::string> args, std::string* error = nullptr) {
    std::string e;
    auto o = app::ParseOptions(args, e);
    if (error) *error = e;
    return o;
}

TEST(OptionsTest, ReadsEveryOption) {
    const auto o =
        Parse({"--headless", "--prefs", "p.db", "--seed", "9", "--dt", "0.02", "--seconds", "2.5", "--script",
               "s.script", "--dump-prefs", "--developer", "--display", "1440x3120", "--window", "540x1170"});
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless && o->dumpPrefs && o->developer);
    EXPECT_EQ(o->prefsPath, "p.db");
    EXPECT_EQ(o->seed, 9u);
    EXPECT_FLOAT_EQ(o->dt, 0.02f);
    EXPECT_FLOAT_EQ(*o->seconds, 2.5f);
    EXPECT_EQ(o->scriptPath, "s.script");
    EXPECT_EQ(o->displayWidth, 1440);
    EXPECT_EQ(o->displayHeight, 3120);
    EXPECT_EQ(o->windowWidth, 540);
    EXPECT_EQ(o->windowHeight, 1170);
    EXPECT_FALSE(o->frames);
}

TEST(OptionsTest, DefaultsToAPortraitDisplay) {
    const auto o = Parse({});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->displayWidth, 1080);
    EXPECT_EQ(o->displayHeight, 1920);
    EXPECT_FLOAT_EQ(o->dt, 1.0f / 60.0f);
}

TEST(OptionsTest, RefusesBadValuesWithAReason) {
    const std::vector<std::vector<std::string>> bad = {
        {"--display", "1080"},
        {"--display", "0x10"},
        {"--window", "540"},
        {"--dt", "0"},
        {"--dt", "fast"},
        {"--dt", "nan"},
        {"--dt", "inf"},
        {"--dt", "1e-30"},  // 3e31 frames for one second of game time
        {"--dt", "0.00009"},
        {"--seconds", "nan"},
        {"--seconds", "-inf"},
        {"--frames", "-1"},
        {"--seconds"},
        {"--seed", "1.5"},
        {"--headless", "--offscreen"},
        {"--what"},
    };
    // args[0] is both the failure label and the text the message must contain, so a row puts the
    // option at fault first. For the pair of modes the message has to name --headless.
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(Parse(args, &error)) << args[0];
        EXPECT_NE(error.find(args[0]), std::string::npos) << "names the option: " << error;
    }
    // The lower bound is inclusive: 0.0001 parses and equals kMinDt, while 0.00009 in the table is
    // refused.
    const auto floor = Parse({"--dt", "0.0001"});
    ASSERT_TRUE(floor);
    EXPECT_FLOAT_EQ(floor->dt, app::Options::kMinDt);
}

}  // namespace
