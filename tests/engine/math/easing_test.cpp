/*
 * Checks the easing functions by name: a test turns a name into an Ease, evaluates it at chosen
 * times and compares the result with known samples or with a related ease. One hand-written name
 * list feeds the tests that loop over the whole set, covering name round trips, pinned ends and
 * the overshoot parameter. The remaining tests look at shape: mirror relations within a family,
 * steady rise, bounce landings and the size of the Back overshoot.
 */
#include "engine/math/easing.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Linear plus ten families in In, Out and InOut form, 31 names. The looping tests see just what is
// listed here, so a new ease has to be added by hand to be covered.
constexpr std::string_view kNames[] = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};

std::vector<Ease> AllEases() {
    std::vector<Ease> eases;
    for (std::string_view name : kNames) eases.push_back(*ParseEase(name));
    return eases;
}

// value() throws on an unknown name, so a misspelt entry in a table fails its test instead of
// yielding a garbage ease.
Ease Parse(std::string_view name) {
    return ParseEase(name).value();
}

TEST(EaseNames, EveryNameParsesToItsOwnEaseAndBack) {
    std::set<Ease> seen;
    for (std::string_view name : kNames) {
        SCOPED_TRACE(name);
        const auto ease = ParseEase(name);
        ASSERT_TRUE(ease.has_value());
        EXPECT_EQ(EaseName(*ease), name);
        EXPECT_TRUE(seen.insert(*ease).second) << "two names share one ease";
    }
}

TEST(EaseNames, UnknownOrMiscasedNamesAreRejected) {
    // Matching is exact: case, a trailing space and an added prefix each cause rejection, and so
    // does a direction with no family after it.
    for (std::string_view name : {"", "outBack", "OUTBACK", "OutBack ", "EaseOutBack", "Out", "InOut"}) {
        EXPECT_FALSE(ParseEase(name).has_value()) << '"' << name << '"';
    }
}

TEST(EaseEnds, EveryEaseStartsAtZeroEndsAtOneAndClampsOutside) {
    for (Ease ease : AllEases()) {
        SCOPED_TRACE(EaseName(ease));
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
    }
}

// The ends are pinned, so a formula that is wrong at an end would hide behind the pin: check that the
// curve itself arrives there.
TEST(EaseEnds, EveryEaseApproachesItsEndsContinuously) {
    // Two families set the 2e-3 margin. At t = 1e-6 OutCirc has already risen to about sqrt(2e-6)
    // = 0.0014, and InExpo, 2^(10(t - 1)), is still at 2^-10 = 0.00098.
    for (Ease ease : AllEases()) {
        SCOPED_TRACE(EaseName(ease));
        // Circ is vertical at its ends, so stay very close to them.
        EXPECT_NEAR(Evaluate(ease, 1e-6f), 0.0f, 2e-3f);
        EXPECT_NEAR(Evaluate(ease, 1.0f - 1e-6f), 1.0f, 2e-3f);
    }
}

struct Sample {
    const char* ease;
    float t;
    float expected;
};

TEST(EaseValues, KnownSamplesOfEachFamily) {
    // Bounce values follow from one another: InOutBounce at 0.9 is 1 - InBounce(0.2) / 2, and
    // InBounce(0.2) is 1 - OutBounce(0.8) = 0.06, which gives 0.97.
    const Sample samples[] = {
        {"Linear", 0.3f, 0.3f},
        {"InSine", 0.5f, 0.2928932f},
        {"OutSine", 0.5f, 0.7071068f},
        {"InOutSine", 0.25f, 0.1464466f},
        {"InQuad", 0.5f, 0.25f},
        {"OutQuad", 0.5f, 0.75f},
        {"InOutQuad", 0.25f, 0.125f},
        {"InOutQuad", 0.75f, 0.875f},
        {"InCubic", 0.5f, 0.125f},
        {"OutCubic", 0.5f, 0.875f},
        {"InOutCubic", 0.75f, 0.9375f},
        {"InQuart", 0.5f, 0.0625f},
        {"OutQuart", 0.5f, 0.9375f},
        {"InOutQuart", 0.25f, 0.03125f},
        {"InQuint", 0.5f, 0.03125f},
        {"OutQuint", 0.5f, 0.96875f},
        {"InOutQuint", 0.75f, 0.984375f},
        {"InExpo", 0.5f, 0.03125f},
        {"OutExpo", 0.5f, 0.96875f},
        {"InOutExpo", 0.25f, 0.015625f},
        {"InOutExpo", 0.75f, 0.984375f},
        {"InCirc", 0.5f, 0.1339746f},
        {"OutCirc", 0.5f, 0.8660254f},
        {"InOutCirc", 0.25f, 0.0669873f},
        {"InBack", 0.5f, -0.0876975f},
        {"OutBack", 0.5f, 1.0876975f},
        {"InOutBack", 0.25f, -0.0996818f},
        {"InOutBack", 0.75f, 1.0996818f},
        {"InElastic", 0.5f, -0.015625f},
        {"OutElastic", 0.1f, 1.25f},
        {"OutElastic", 0.5f, 1.015625f},
        {"InOutElastic", 0.25f, 0.0119694f},
        {"OutBounce", 0.2f, 0.3025f},
        {"OutBounce", 0.5f, 0.765625f},
        {"OutBounce", 0.8f, 0.94f},
        {"OutBounce", 0.95f, 0.9845313f},
        {"InBounce", 0.5f, 0.234375f},
        {"InOutBounce", 0.25f, 0.1171875f},
        {"InOutBounce", 0.9f, 0.97f},
    };
    for (const Sample& s : samples) {
        // The expected values are rounded to seven decimals, so the margin leaves room for that
        // and for float error.
        EXPECT_NEAR(Evaluate(Parse(s.ease), s.t), s.expected, 2e-6f) << s.ease << " at " << s.t;
    }
}

// Out is In played backwards, and InOut is In squeezed into the first half and mirrored into the second;
// checking these relations catches a typo in any one of the three closed forms of a family.
TEST(EaseValues, OutAndInOutAreMirrorsOfIn) {
    struct Family {
        const char* in;
        const char* out;
        const char* inOut;
        bool inOutBuiltFromIn;  // Back and Elastic use their own shape for the in-out form
    };
    const Family families[] = {
        {"InSine", "OutSine", "InOutSine", true},           {"InQuad", "OutQuad", "InOutQuad", true},
        {"InCubic", "OutCubic", "InOutCubic", true},        {"InQuart", "OutQuart", "InOutQuart", true},
        {"InQuint", "OutQuint", "InOutQuint", true},        {"InExpo", "OutExpo", "InOutExpo", true},
        {"InCirc", "OutCirc", "InOutCirc", true},           {"InBack", "OutBack", "InOutBack", false},
        {"InElastic", "OutElastic", "InOutElastic", false}, {"InBounce", "OutBounce", "InOutBounce", true},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(f.in);
        const Ease in = Parse(f.in), out = Parse(f.out), inOut = Parse(f.inOut);
        for (float t = 0.05f; t < 1.0f; t += 0.05f) {
            // For example OutQuad(0.25) = 1 - InQuad(0.75) = 1 - 0.5625 = 0.4375.
            EXPECT_NEAR(Evaluate(out, t), 1 - Evaluate(in, 1 - t), 1e-5f) << "t " << t;
            // Symmetry about the point (0.5, 0.5): InOutQuad gives 0.125 at 0.25 and 0.875 at
            // 0.75. Unlike the next relation, this one holds for Back and Elastic too.
            EXPECT_NEAR(Evaluate(inOut, 1 - t), 1 - Evaluate(inOut, t), 1e-5f) << "t " << t;
            // InOutBack shows why the flag is needed: it is -0.0997 at 0.25, while half of
            // InBack(0.5) is -0.0438.
            if (f.inOutBuiltFromIn && t < 0.5f) {
                EXPECT_NEAR(Evaluate(inOut, t), Evaluate(in, 2 * t) / 2, 1e-5f) << "t " << t;
            }
        }
    }
}

TEST(EaseValues, PlainEasesRiseSteadilyWithinTheUnitRange) {
    // Back, Elastic and Bounce are left out because they reverse direction on the way.
    for (const char* name : {"Linear",     "InSine",  "OutSine",  "InOutSine",  "InQuad",  "OutQuad",
                             "InOutQuad",  "InCubic", "OutCubic", "InOutCubic", "InQuart", "OutQuart",
                             "InOutQuart", "InQuint", "OutQuint", "InOutQuint", "InExpo",  "OutExpo",
                             "InOutExpo",  "InCirc",  "OutCirc",  "InOutCirc"}) {
        SCOPED_TRACE(name);
        const Ease ease = Parse(name);
        // Starting at 0 makes the first comparison reject a negative value as well.
        float previous = 0;
        for (int i = 1; i <= 200; ++i) {
            const float v = Evaluate(ease, i / 200.0f);
            ASSERT_GE(v, previous) << "at " << i / 200.0f;
            ASSERT_LE(v, 1.0f);
            previous = v;
        }
    }
}

TEST(EaseValues, BounceTouchesOneAtEachLandingAndStaysInRange) {
    const Ease bounce = Parse("OutBounce");
    // The curve is a chain of parabolas that meet at these times. The first is (2.75 t)², which
    // reaches 1 at t = 1 / 2.75.
    for (float landing : {1 / 2.75f, 2 / 2.75f, 2.5f / 2.75f}) {
        EXPECT_NEAR(Evaluate(bounce, landing), 1.0f, 1e-5f) << landing;
    }
    for (int i = 0; i <= 1000; ++i) {
        const float v = Evaluate(bounce, i / 1000.0f);
        ASSERT_GE(v, 0.0f);
        // Rounding at a landing may lift the value a hair above 1.
        ASSERT_LE(v, 1.0f + 1e-6f);
    }
}

// Finds the highest or lowest value by sampling 10001 evenly spaced times. The starting value of
// ±10 lies far outside what the Back eases return here, so the first sample replaces it.
float Extreme(Ease ease, float overshoot, bool highest) {
    float best = highest ? -10.0f : 10.0f;
    for (int i = 0; i <= 10000; ++i) {
        const float v = Evaluate(ease, i / 10000.0f, overshoot);
        best = highest ? std::max(best, v) : std::min(best, v);
    }
    return best;
}

// 1.70158 is the classic constant because it overshoots by exactly 10 %; the in-out form keeps that.
TEST(EaseBack, DefaultOvershootIsTenPercentAndScalesWithTheParameter) {
    // With overshoot s, InBack is t²((s + 1)t - s). Its lowest point is at t = 2s / (3(s + 1)) =
    // 0.42, where it is -4s³ / (27(s + 1)²) = -0.1; OutBack mirrors this to 1.1.
    EXPECT_NEAR(Extreme(Parse("OutBack"), 1.70158f, true), 1.1f, 1e-3f);
    EXPECT_NEAR(Extreme(Parse("InBack"), 1.70158f, false), -0.1f, 1e-3f);
    EXPECT_NEAR(Extreme(Parse("InOutBack"), 1.70158f, true), 1.1f, 1e-3f);
    EXPECT_NEAR(Extreme(Parse("InOutBack"), 1.70158f, false), -0.1f, 1e-3f);
    // By the same formula s = 3 peaks at 1 + 108 / 432 = 1.25, well above the 1.15 required.
    EXPECT_GT(Extreme(Parse("OutBack"), 3.0f, true), Extreme(Parse("OutBack"), 1.70158f, true) + 0.05f);
}

TEST(EaseBack, ZeroOvershootIsCubic) {
    // With s = 0 the Back formula t²((s + 1)t - s) shrinks to t³.
    const std::pair<const char*, const char*> pairs[] = {
        {"InBack", "InCubic"}, {"OutBack", "OutCubic"}, {"InOutBack", "InOutCubic"}};
    for (const auto& [back, cubic] : pairs) {
        for (float t = 0.1f; t < 1.0f; t += 0.1f) {
            EXPECT_NEAR(Evaluate(Parse(back), t, 0.0f), Evaluate(Parse(cubic), t), 1e-6f)
                << back << " at " << t;
        }
    }
}

TEST(EaseBack, OvershootLeavesOtherEasesAlone) {
    for (Ease ease : AllEases()) {
        const std::string_view name = EaseName(ease);
        if (name.ends_with("Back")) continue;
        // Compared exactly, since the parameter must not enter these formulas at all, Elastic
        // included.
        EXPECT_EQ(Evaluate(ease, 0.3f, 5.0f), Evaluate(ease, 0.3f)) << name;
    }
}

}  // namespace
}  // namespace engine
