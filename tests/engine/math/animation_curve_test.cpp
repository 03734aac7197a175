#include "engine/math/animation_curve.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

using Key = AnimationCurve::Key;

Key WithTangents(float time, float value, float in, float out) {
    return Key{time, value, in, out, true};
}

// An uneven curve: uneven spacing, a dip, given tangents on one key and automatic on the rest.
AnimationCurve Wiggly() {
    return AnimationCurve({Key{0.0f, 1.0f}, WithTangents(0.3f, -2.5f, 4.0f, -1.0f), Key{1.7f, 3.25f},
                           Key{2.0f, 0.1f}, Key{5.5f, -7.0f}});
}

TEST(CurveEvaluate, HitsEveryKeyValueExactly) {
    const AnimationCurve curve = Wiggly();
    for (const Key& key : curve.Keys()) EXPECT_EQ(curve.Evaluate(key.time), key.value) << "at " << key.time;
}

TEST(CurveEvaluate, HoldsTheEndValuesOutsideTheKeys) {
    const AnimationCurve curve = Wiggly();
    for (float t : {-100.0f, -0.001f}) EXPECT_EQ(curve.Evaluate(t), 1.0f) << t;
    for (float t : {5.5001f, 9.0f, 1e9f}) EXPECT_EQ(curve.Evaluate(t), -7.0f) << t;
    EXPECT_EQ(curve.Evaluate(std::nanf("")), 1.0f);
}

TEST(CurveEvaluate, DegenerateCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    const AnimationCurve single({Key{2.0f, 4.5f}});
    for (float t : {-1.0f, 2.0f, 3.0f}) EXPECT_EQ(single.Evaluate(t), 4.5f) << t;
    const AnimationCurve constant = AnimationCurve::Constant(-3.0f);
    for (float t : {-1.0f, 0.0f, 0.5f, 10.0f}) EXPECT_EQ(constant.Evaluate(t), -3.0f) << t;
    EXPECT_EQ(constant.Duration(), 0.0f);
}

TEST(CurveEvaluate, FlatTangentsGiveTheSmoothstepShape) {
    const AnimationCurve curve({WithTangents(0, 0, 0, 0), WithTangents(1, 1, 0, 0)});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.15625f);  // 3s² − 2s³
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 0.84375f);
}

// Tangents are per unit of time, so a segment two seconds long must scale them by two.
TEST(CurveEvaluate, TangentsAreSlopesPerUnitOfTime) {
    const AnimationCurve curve({WithTangents(0, 0, 0, 1), WithTangents(2, 0, -1, 0)});
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.375f);  // 0.1875 if the tangents went unscaled
    // The slope just after the first key is the out tangent, just before the last the in tangent.
    EXPECT_NEAR((curve.Evaluate(1e-3f) - curve.Evaluate(0.0f)) / 1e-3f, 1.0f, 1e-2f);
    EXPECT_NEAR((curve.Evaluate(2.0f) - curve.Evaluate(2.0f - 1e-3f)) / 1e-3f, -1.0f, 1e-2f);
}

TEST(CurveEvaluate, InAndOutTangentsActOnTheirOwnSides) {
    // A kink at t = 1: slope 0 coming in, slope 2 going out.
    const AnimationCurve curve(
        {WithTangents(0, 0, 0, 0), WithTangents(1, 0, 0, 2), WithTangents(2, 2, 2, 2)});
    for (float t : {0.25f, 0.5f, 0.75f}) EXPECT_FLOAT_EQ(curve.Evaluate(t), 0.0f) << t;
    for (float t : {1.25f, 1.5f, 1.75f}) EXPECT_FLOAT_EQ(curve.Evaluate(t), 2 * (t - 1)) << t;
}

// Keys on one line, unevenly spaced: the neighbour slope of every key is the line's, so the curve is
// the line itself. Averaging value differences without dividing by the time gap would bend it.
TEST(CurveAutoTangents, KeysOnALineStayOnTheLine) {
    const AnimationCurve curve({Key{0, 0}, Key{1, 2}, Key{3, 6}, Key{3.5f, 7}});
    for (float t : {0.25f, 0.5f, 1.5f, 2.0f, 2.9f, 3.25f}) EXPECT_NEAR(curve.Evaluate(t), 2 * t, 1e-5f) << t;
}

TEST(CurveAutoTangents, PeakIsFlatAndEndsFollowTheirSegments) {
    // Middle slope (0 − 0) / 2 = 0; the ends take the slopes of their segments, +1 and −1.
    const AnimationCurve curve({Key{0, 0}, Key{1, 1}, Key{2, 0}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.625f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 0.625f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 0.890625f);
}

TEST(CurveAutoTangents, GivenTangentsOverrideOnlyTheirKey) {
    AnimationCurve flat({Key{0, 0}, WithTangents(1, 1, 0, 0), Key{2, 0}});
    AnimationCurve automatic({Key{0, 0}, Key{1, 1}, Key{2, 0}});
    for (float t : {0.25f, 0.5f, 1.5f}) EXPECT_FLOAT_EQ(flat.Evaluate(t), automatic.Evaluate(t)) << t;

    // Slope 3 through the key: below it just before, above it just after; the neighbours stay automatic.
    AnimationCurve steep({Key{0, 0}, WithTangents(1, 1, 3, 3), Key{2, 0}});
    EXPECT_FLOAT_EQ(steep.Evaluate(0.9f), 0.738f);
    EXPECT_FLOAT_EQ(steep.Evaluate(1.1f), 1.224f);
}

TEST(CurveLinear, IsStraightBetweenAndFlatOutside) {
    const AnimationCurve curve = AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 20.0f);
    for (float t : {1.5f, 2.0f, 2.75f}) EXPECT_FLOAT_EQ(curve.Evaluate(t), 10.0f + 5.0f * (t - 1.0f)) << t;
    EXPECT_EQ(curve.Evaluate(0.0f), 10.0f);
    EXPECT_EQ(curve.Evaluate(4.0f), 20.0f);
    EXPECT_EQ(curve.Duration(), 3.0f);
}

TEST(CurveKeys, AddKeyKeepsTimeOrderAndRefusesATakenTime) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
    EXPECT_EQ(curve.AddKey(3.0f, 30.0f), 1);
    EXPECT_EQ(curve.AddKey(0.5f, 5.0f), 0);
    EXPECT_EQ(curve.AddKey(2.0f, 20.0f), 2);
    EXPECT_EQ(curve.AddKey(2.0f, 99.0f), -1);

    ASSERT_EQ(curve.Keys().size(), 4u);
    const float times[] = {0.5f, 1.0f, 2.0f, 3.0f};
    const float values[] = {5.0f, 10.0f, 20.0f, 30.0f};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(curve.Keys()[i].time, times[i]);
        EXPECT_EQ(curve.Keys()[i].value, values[i]);
    }
    EXPECT_EQ(curve.Duration(), 3.0f);
    EXPECT_EQ(AnimationCurve().Duration(), 0.0f);
    EXPECT_TRUE(curve.Validate(nullptr));
}

TEST(CurveValidate, RejectsTimesThatDoNotIncrease) {
    struct Case {
        std::vector<Key> keys;
        bool valid;
        const char* reasonMentions;
    };
    const Case cases[] = {
        {{}, true, ""},
        {{Key{1, 0}}, true, ""},
        {{Key{0, 0}, Key{0.5f, 1}, Key{2, 0}}, true, ""},
        {{Key{0, 0}, Key{1, 1}, Key{1, 2}}, false, "share the time 1"},
        {{Key{0, 0}, Key{2, 1}, Key{1, 2}}, false, "key 2 at time 1 is not after key 1 at time 2"},
        {{Key{0, 0}, Key{std::nanf(""), 1}}, false, "key 1"},
    };
    for (const Case& c : cases) {
        const AnimationCurve curve(c.keys);
        std::string why;
        EXPECT_EQ(curve.Validate(&why), c.valid) << c.reasonMentions;
        EXPECT_NE(why.find(c.reasonMentions), std::string::npos) << why;
        if (c.valid) {
            EXPECT_TRUE(why.empty()) << why;
        }
        EXPECT_EQ(curve.Validate(nullptr), c.valid);
    }
}

}  // namespace
}  // namespace engine
