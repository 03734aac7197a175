/*
 * Pins down the shared maths helpers with tables of inputs and expected results, from number text
 * and Roman numerals to angles, shuffling and Unix time. Tests of random helpers seed the engine's
 * generator first, which makes a result repeatable and lets it be compared with a direct draw. The
 * closing tests cover the engine's own angle and interpolation functions. Apart from that
 * generator the tests share no state, so they can run in any order.
 */
#include "game/shared/math_utils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/math/vec_math.h"

namespace {

// Positive amounts switch to K at 10,000 and to M at 10,000,000, and the rest is cut off, not
// rounded: 10,999 gives 10K. Commas still group what remains, as in 1,234K. Negative amounts are
// never shortened.
TEST(MathFormatNumber, SuffixBoundariesAndGrouping) {
    struct Case {
        int64_t num;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1'000, "1,000"},
        {9'999, "9,999"},
        {10'000, "10K"},
        {10'999, "10K"},
        {99'999, "99K"},
        {100'000, "100K"},
        {123'456, "123K"},
        {1'234'567, "1,234K"},
        {9'999'999, "9,999K"},
        {10'000'000, "10M"},
        {99'999'999, "99M"},
        {100'000'000, "100M"},
        {1'234'567'890, "1,234M"},
        {std::numeric_limits<int32_t>::max(), "2,147M"},
        {-1, "-1"},
        {-999, "-999"},
        {-1'234, "-1,234"},
        {-10'000, "-10,000"},
        {-123'456'789, "-123,456,789"},
        {std::numeric_limits<int32_t>::min(), "-2,147,483,648"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtils::FormatNumber(c.num), c.text);
        // Every number in the table fits 32 bits, so the narrower argument must give the same
        // text.
        EXPECT_EQ(MathUtils::FormatNumber(static_cast<int32_t>(c.num)), c.text);
    }
}

TEST(MathFormatNumber, AmountsBeyondThirtyTwoBits) {
    EXPECT_EQ(MathUtils::FormatNumber(int64_t{5'000'000'000}), "5,000M");
    EXPECT_EQ(MathUtils::FormatNumber(std::numeric_limits<int64_t>::max()), "9,223,372,036,854M");
    // The positive counterpart of this value does not fit 64 bits, so its digits cannot be had by
    // simply changing the sign first.
    EXPECT_EQ(MathUtils::FormatNumber(std::numeric_limits<int64_t>::min()), "-9,223,372,036,854,775,808");
}

TEST(MathStringNumbers, CacheHoldsTheDecimalTextOfEveryIndex) {
    const auto& numbers = MathUtils::STRING_NUMBERS();
    // The table is indexed by the number itself and is checked for 0 to 999. Numbers past it must
    // still come out right, which the checks after the loop cover.
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(numbers[static_cast<size_t>(i)], std::to_string(i));
        ASSERT_EQ(MathUtils::GetStringNumber(i), std::to_string(i));
    }
    EXPECT_EQ(MathUtils::GetStringNumber(1000), "1000");  // plain, no grouping
    EXPECT_EQ(MathUtils::GetStringNumber(123456), "123456");
    EXPECT_EQ(MathUtils::GetStringNumber(std::numeric_limits<int32_t>::max()), "2147483647");
}

TEST(MathToRoman, SubtractivePairsAndTheWholeRange) {
    // Zero is accepted and gives an empty text. Larger numbers are built from the biggest part
    // down: 1994 is M, CM, XC and IV.
    const std::pair<int32_t, const char*> cases[] = {
        {0, ""},
        {1, "I"},
        {3, "III"},
        {4, "IV"},
        {5, "V"},
        {9, "IX"},
        {14, "XIV"},
        {40, "XL"},
        {49, "XLIX"},
        {90, "XC"},
        {400, "CD"},
        {900, "CM"},
        {1994, "MCMXCIV"},
        {2024, "MMXXIV"},
        {3888, "MMMDCCCLXXXVIII"},
        {3999, "MMMCMXCIX"},
    };
    for (const auto& [number, roman] : cases) EXPECT_EQ(MathUtils::ToRoman(number), roman) << number;
}

TEST(MathToRoman, OutsideTheRangeThrowsWithTheFixedMessage) {
    for (int32_t number :
         {-1, 4000, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        try {
            MathUtils::ToRoman(number);
            // Records the failure without leaving the loop, so the remaining numbers are still
            // tried.
            ADD_FAILURE() << number << " did not throw";
        } catch (const std::out_of_range& e) {
            // Compared character for character, so the message has to stay exactly as it is.
            EXPECT_STREQ(e.what(), "insert value betwheen 1 and 3999") << number;
        }
    }
}

// The C++ remainder takes the sign of x, so a negative one has to be lifted by m: -13 rem 4 is -1,
// which becomes 3. A remainder of 0, as for -5 and 5, must stay 0 and not become m.
TEST(MathMod, ResultIsInRangeForNegativeX) {
    struct Case {
        int32_t x, m, expected;
    };
    const int32_t kMax = std::numeric_limits<int32_t>::max();
    const Case cases[] = {
        {-1, 5, 4},
        {7, 5, 2},
        {0, 5, 0},
        {5, 5, 0},
        {-5, 5, 0},
        {-6, 5, 4},
        {-13, 4, 3},
        {3, 1, 0},
        {std::numeric_limits<int32_t>::min(), 7, 5},  // -2^31 = -306783379 * 7 + 5
        {kMax - 1, kMax, kMax - 1},                   // x rem m + m would overflow 32 bits
        {-1, kMax, kMax - 1},
    };
    for (const Case& c : cases) EXPECT_EQ(MathUtils::Mod(c.x, c.m), c.expected) << c.x << " mod " << c.m;
}

// The share of the way through the input range is carried over to the output range. 55 lies
// halfway from 10 to 100 and gives 10 + 0.5 * 19 = 19.5; 190 lies two ranges up and gives 48. The
// output range may also run downwards.
TEST(MathMap, RemapsWithoutClamping) {
    struct Case {
        float x, inMin, inMax, outMin, outMax, expected;
    };
    const Case cases[] = {
        {100, 10, 100, 10, 29, 29}, {10, 10, 100, 10, 29, 10},     {55, 10, 100, 10, 29, 19.5f},
        {190, 10, 100, 10, 29, 48}, {0, 10, 100, 10, 29, 7.8889f}, {0.25f, 0, 1, 10, 0, 7.5f},
        {-1, 0, 2, -4, 4, -8},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(MathUtils::Map(c.x, c.inMin, c.inMax, c.outMin, c.outMax), c.expected, 1e-4f) << c.x;
    }
}

// The signs of the bounds choose the path for an angle outside them. With min below 0 and max
// above 0 it is shifted one turn down, with both above 0 one turn up, and otherwise it is simply
// clamped. For 200 in [-60, 60] the shift gives -160, which is 100 from -60 and 140 from 60 round
// the circle, so -60 wins.
TEST(MathClampAngle, WrapsOnceThenClampsToTheNearerBound) {
    struct Case {
        float angle, min, max, expected;
        const char* why;
    };
    const Case cases[] = {
        {30, -60, 60, 30, "inside"},
        {-60, -60, 60, -60, "on a bound"},
        {350, -60, 60, -10, "one turn down lands inside"},
        {300, -90, 90, -60, "one turn down lands inside"},
        {200, -60, 60, -60, "-160 is nearer -60 round the circle"},
        {100, -60, 60, 60, "-260 is nearer 60 round the circle"},
        {-100, -60, 60, -60, "-460 is nearer -60"},
        {180, -60, 60, 60, "-180 is 120 from each bound: a tie takes max"},
        {45, 10, 90, 45, "inside"},
        {-20, 10, 90, 10, "340 is nearer 10"},
        {5, 10, 90, 10, "365 is nearer 10"},
        {100, 10, 90, 90, "460 is nearer 90"},
        {-170, 0, 90, 0, "a bound at 0 takes the plain clamp, though 190 is nearer 90"},
        {120, 0, 90, 90, "plain clamp"},
        {0, -90, -10, -10, "both bounds negative: plain clamp"},
        {-100, -90, -10, -90, "both bounds negative: plain clamp"},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MathUtils::ClampAngle(c.angle, c.min, c.max), c.expected)
            << c.angle << " in [" << c.min << ", " << c.max << "]: " << c.why;
    }
}

TEST(MathPosAtCircle, AnglesAreDegreesCounterClockwiseFromPlusX) {
    struct Case {
        float angle;
        glm::vec2 expected;
    };
    // An off-origin centre shows that it is added in. With radius 2, 45 degrees gives 1 + 2 *
    // 0.70711 = 2.41421 for x, and 450 degrees is one full turn past 90.
    const glm::vec2 center{1, 2};
    const Case cases[] = {
        {0, {3, 2}}, {90, {1, 4}}, {180, {-1, 2}}, {-90, {1, 0}}, {450, {1, 4}}, {45, {2.41421f, 3.41421f}},
    };
    for (const Case& c : cases) {
        const glm::vec2 p = MathUtils::PosAtCircle(center, 2.0f, c.angle);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.angle;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.angle;
    }
}

TEST(MathShuffle, KeepsTheElementsAndRepeatsForTheSameSeed) {
    std::vector<std::string> original;
    // The modulo makes duplicates on purpose, so a shuffle that lost or doubled an equal element
    // would show in the sorted comparison.
    for (int i = 0; i < 20; ++i) original.push_back("item" + std::to_string(i % 7));

    std::vector<std::string> first = original, again = original, other = original;
    engine::Random::Seed(42);
    MathUtils::Shuffle(first);
    // Seeding again restarts the same sequence of draws, so the second shuffle must repeat the
    // first.
    engine::Random::Seed(42);
    MathUtils::Shuffle(again);
    engine::Random::Seed(43);
    MathUtils::Shuffle(other);

    EXPECT_EQ(first, again);
    // A shuffle may by chance return the order it was given; the fixed seed makes this outcome the
    // same on every run.
    EXPECT_NE(first, original);
    EXPECT_NE(first, other);
    std::vector<std::string> sorted = first, sortedOriginal = original;
    std::sort(sorted.begin(), sorted.end());
    std::sort(sortedOriginal.begin(), sortedOriginal.end());
    EXPECT_EQ(sorted, sortedOriginal);

    // Lists with nothing to swap must come back unchanged.
    std::vector<int> empty, one{9};
    MathUtils::Shuffle(empty);
    MathUtils::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{9});
}

// Picking from the whole list at every step, or never leaving an element in place, skews the
// permutations; drawing from index … count − 1 makes all six orders of three equally likely.
TEST(MathShuffle, EveryOrderOfThreeIsEquallyLikely) {
    engine::Random::Seed(7);
    std::map<std::vector<int>, int> seen;
    constexpr int kRounds = 60'000;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<int> list{0, 1, 2};
        MathUtils::Shuffle(list);
        ++seen[list];
    }
    // A shuffle that never leaves an element in place reaches only two of the six orders and fails
    // here.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, times] : seen) {
        // Each order is expected 10,000 times with a standard deviation of about 91, so 500 leaves
        // ample room for chance. Picking from the whole list at each step would give about 8,889
        // or 11,111 and fail.
        EXPECT_NEAR(times, kRounds / 6, 500) << order[0] << order[1] << order[2];
    }
}

TEST(MathRandomWanderPoint, UsesTheHorizontalPartOfAUnitSpherePoint) {
    const glm::vec3 pos{10, -3, 5};
    for (uint64_t seed : {1u, 2u, 3u, 99u}) {
        engine::Random::Seed(seed);
        const glm::vec3 u = engine::Random::InsideUnitSphere();
        // The second seeding makes the helper draw the very point read above. This holds only
        // while the helper takes that point as its first draw.
        engine::Random::Seed(seed);
        const glm::vec3 p = MathUtils::RandomWanderPoint(pos, 4.0f);
        EXPECT_FLOAT_EQ(p.x, pos.x + u.x * 4.0f);
        EXPECT_EQ(p.y, pos.y);
        EXPECT_FLOAT_EQ(p.z, pos.z + u.z * 4.0f);
        // Dropping the vertical part can only shorten the vector, so the distance stays within the
        // radius; the small extra allows for rounding.
        EXPECT_LE(std::hypot(p.x - pos.x, p.z - pos.z), 4.0f + 1e-5f);
    }
}

TEST(MathUnixTimestamp, SecondsSinceTheEpochWithFractionAndKindIgnored) {
    using Tarvex::DateTime;
    using Tarvex::DateTimeKind;
    struct Case {
        int64_t ticks;
        double seconds;
    };
    // A tick is 100 ns, so 15,000,000 of them are 1.5 s. Times before 1970 come out negative.
    const Case cases[] = {
        {DateTime::UnixEpochTicks, 0.0},
        {DateTime::UnixEpochTicks + 15'000'000, 1.5},
        {DateTime::UnixEpochTicks - 1, -1e-7},
        {DateTime::UnixEpochTicks + 946'684'800 * DateTime::TicksPerSecond, 946'684'800.0},  // 2000-01-01
        {DateTime::UnixEpochTicks + 17'000'000'001'234'567, 1'700'000'000.1234567},
        {0, -62'135'596'800.0},  // 0001-01-01
    };
    for (const Case& c : cases) {
        for (DateTimeKind kind : {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local}) {
            // The kind must not shift the result, so the same ticks marked as local time give the
            // same seconds.
            EXPECT_DOUBLE_EQ(MathUtils::DateTimeToUnixTimestamp(DateTime{c.ticks, kind}), c.seconds)
                << c.ticks;
        }
    }
}

// The engine helpers that the angle and interpolation code above stands on.
TEST(VecMathAngles, DeltaAngleIsTheShortestSignedTurn) {
    // Each row holds from, to and the expected turn. A half turn is reported as +180 in both
    // directions, while 0 to 181 is shorter the other way and gives -179.
    const float cases[][3] = {
        {0, 90, 90},    {90, 0, -90}, {350, 10, 20},  {10, 350, -20}, {0, 180, 180},
        {0, -180, 180}, {720, 0, 0},  {-190, 170, 0}, {30, -300, 30}, {0, 181, -179},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(engine::DeltaAngle(c[0], c[1]), c[2], 1e-4f) << c[0] << " to " << c[1];
}

TEST(VecMathAngles, RepeatWrapsNegativesUpward) {
    // Each row holds value, length and result. The result lies from 0 up to but not including the
    // length: -10 by 360 gives 350, and 4 by 2 gives 0.
    const float cases[][3] = {
        {370, 360, 10}, {-10, 360, 350}, {3.5f, 1, 0.5f}, {-0.25f, 1, 0.75f}, {4, 2, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(engine::Repeat(c[0], c[1]), c[2], 1e-5f) << c[0] << " by " << c[1];
}

TEST(VecMathSteps, MoveTowardsLerpAndInverseLerp) {
    EXPECT_EQ(engine::MoveTowards(0, 10, 3), 3);
    EXPECT_EQ(engine::MoveTowards(10, 0, 3), 7);
    EXPECT_EQ(engine::MoveTowards(0, -10, 3), -3);
    EXPECT_EQ(engine::MoveTowards(0, 10, 20), 10);  // lands on the target, never past it
    EXPECT_EQ(engine::MoveTowards(5, 5, 1), 5);

    EXPECT_EQ(engine::Lerp(2, 12, 0.5f), 7);
    // Lerp holds the fraction between 0 and 1, so 2 ends on the target; LerpUnclamped carries on
    // to 2 + 2 * 10 = 22.
    EXPECT_EQ(engine::Lerp(2, 12, 2), 12);
    EXPECT_EQ(engine::Lerp(2, 12, -1), 2);
    EXPECT_EQ(engine::LerpUnclamped(2, 12, 2), 22);

    EXPECT_EQ(engine::InverseLerp(10, 20, 15), 0.5f);
    EXPECT_EQ(engine::InverseLerp(20, 10, 15), 0.5f);
    EXPECT_EQ(engine::InverseLerp(10, 20, 25), 1);
    EXPECT_EQ(engine::InverseLerp(10, 20, 5), 0);
    // Equal ends leave no range to divide by, and the answer is 0.
    EXPECT_EQ(engine::InverseLerp(5, 5, 5), 0);
}

TEST(VecMathSteps, ApproximatelyScalesWithMagnitude) {
    EXPECT_TRUE(engine::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(engine::Approximately(1.0f, 1.00001f));
    // The tolerance grows with the numbers: a gap of 0.5 passes at a million, yet 0.00001 is too
    // much at 1.
    EXPECT_TRUE(engine::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(engine::Approximately(1e6f, 1e6f + 2.0f));
    EXPECT_TRUE(engine::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(engine::Approximately(0.0f, 1e-7f));
    EXPECT_TRUE(engine::Approximately(-3.0f, -3.0f));
}

}  // namespace
