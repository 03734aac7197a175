/*
 * Checks the conversions between screen percents, world units and pixels, and the curved flight of
 * an object to its target. The percent tests run against a fixed camera: the fixture overwrites
 * the static ScreenUtils values before a test and puts them back after it. The flight tests start
 * a routine on a scene object, step the runtime by hand and compare the position after each step
 * with a listed path.
 */
#include "game/shared/transform_utils.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/runtime.h"
#include "engine/math/animation_curve.h"
#include "engine/platform/screen.h"
#include "game/core/screen_utils.h"
#include "game/shared/transform_curve.h"

namespace {

constexpr float kTolerance = 1e-4f;

void ExpectNear(const glm::vec2& actual, const glm::vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// A camera of half height 5 and aspect 0.5: the screen is W = 5 by H = 10 world units.
class TransformUtilsTest : public ::testing::Test {
protected:
    static constexpr float W = 5.0f;
    static constexpr float H = 10.0f;

    void SetUp() override {
        ScreenUtils::orthographicSize = 5.0f;
        ScreenUtils::aspect = 0.5f;
    }
    void TearDown() override {
        ScreenUtils::orthographicSize = savedSize_;
        ScreenUtils::aspect = savedAspect_;
    }

    engine::Runtime rt;

private:
    // Default initialisers run when gtest builds the fixture, before SetUp overwrites the statics,
    // so these hold the values from before the test.
    float savedSize_ = ScreenUtils::orthographicSize;
    float savedAspect_ = ScreenUtils::aspect;
};

TEST_F(TransformUtilsTest, PercentsMapToWorldAroundTheScreenCentre) {
    EXPECT_FLOAT_EQ(TransformUtils::ScreenWidth(), W);
    EXPECT_FLOAT_EQ(TransformUtils::ScreenHeight(), H);
    struct Case {
        float xPercent, yPercent;
        glm::vec2 world;
    };
    // Percents are not clamped: 150 across gives (150 - 50) / 100 * 5 = 5, a full width right of
    // the centre, and 25 gives -1.25, which is -W / 4.
    const Case cases[] = {
        {50, 50, {0, 0}},  {0, 0, {-W / 2, -H / 2}}, {100, 100, {W / 2, H / 2}},
        {150, 50, {W, 0}}, {-50, 150, {-W, H}},      {25, 75, {-W / 4, H / 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xPercent << "%, " << c.yPercent << "%");
        ExpectNear(TransformUtils::PercentToXY(c.xPercent, c.yPercent), c.world);
        EXPECT_NEAR(TransformUtils::PercentToX(c.xPercent), c.world.x, kTolerance);
        EXPECT_NEAR(TransformUtils::PercentToY(c.yPercent), c.world.y, kTolerance);
        // And back.
        EXPECT_NEAR(TransformUtils::XToPercent(c.world.x), c.xPercent, kTolerance);
        EXPECT_NEAR(TransformUtils::YToPercent(c.world.y), c.yPercent, kTolerance);
    }
}

TEST_F(TransformUtilsTest, SizesAndOtherScreensInPercent) {
    // Sizes have no centre offset, unlike positions: 2.5 units are 50% of the width 5 but 25% of
    // the height 10.
    EXPECT_FLOAT_EQ(TransformUtils::WidthToPercent(2.5f), 50.0f);
    EXPECT_FLOAT_EQ(TransformUtils::HeightToPercent(2.5f), 25.0f);
    ExpectNear(TransformUtils::PercentToScale(50, 10), {2.5f, 1.0f});
    EXPECT_FLOAT_EQ(TransformUtils::PercentToScaleX(200), 10.0f);
    EXPECT_FLOAT_EQ(TransformUtils::PercentToScaleY(30), 3.0f);
    // Against a screen 8 wide or 4 high, whatever the current one is.
    EXPECT_FLOAT_EQ(TransformUtils::XToPercent(0, 8), 50.0f);
    // 4 / 8 is half a screen right of the centre, so 50 + 50 = 100; below, -2 / 4 gives 50 - 50 =
    // 0.
    EXPECT_FLOAT_EQ(TransformUtils::XToPercent(4, 8), 100.0f);
    EXPECT_FLOAT_EQ(TransformUtils::YToPercent(-2, 4), 0.0f);
    EXPECT_FLOAT_EQ(TransformUtils::YToPercent(1, 4), 75.0f);
}

TEST_F(TransformUtilsTest, PositionsAreReadAndWrittenInWorldSpace) {
    engine::GameObject* parent = rt.ActiveScene().CreateObject("Parent");
    parent->transform().SetPosition({1, 1, 1});
    // The parent's offset and scale make local and world differ: world (0, 0, 7) is local (-0.5,
    // -0.5, 3), so a helper that read the local position would report 40% across instead of 50%.
    parent->transform().SetLocalScale({2, 2, 2});
    engine::GameObject* child = rt.ActiveScene().CreateObject("Child", &parent->transform());
    engine::Transform& t = child->transform();
    t.SetPosition({0, 0, 7});

    EXPECT_NEAR(TransformUtils::XInPercent(t), 50.0f, kTolerance);
    EXPECT_NEAR(TransformUtils::YInPercent(t), 50.0f, kTolerance);

    TransformUtils::SetPercentX(t, 100);
    ExpectNear(t.Position(), {W / 2, 0, 7});
    TransformUtils::SetPercentY(t, 0);
    ExpectNear(t.Position(), {W / 2, -H / 2, 7});
    TransformUtils::SetPercentXY(t, 150, 75);
    ExpectNear(t.Position(), {W, H / 4, 7});
    EXPECT_NEAR(TransformUtils::XInPercent(t), 150.0f, kTolerance);
    EXPECT_NEAR(TransformUtils::YInPercent(t), 75.0f, kTolerance);

    // The Get forms ignore the transform.
    EXPECT_FLOAT_EQ(TransformUtils::GetPercentX(t, 0), -W / 2);
    EXPECT_FLOAT_EQ(TransformUtils::GetPercentY(t, 100), H / 2);
    ExpectNear(TransformUtils::GetPercentXY(t, 50, 50), {0, 0});
}

TEST_F(TransformUtilsTest, PixelSizesFollowTheRealScreen) {
    // The display size is static state and is put back at the end. Only EXPECT checks stand in
    // between, as a failed ASSERT would return before the restore.
    const int savedWidth = engine::Screen::width();
    const int savedHeight = engine::Screen::height();
    engine::Screen::SetDisplaySize(720, 1280);
    EXPECT_FLOAT_EQ(TransformUtils::PercentToPixelWidth(50), 360.0f);
    EXPECT_FLOAT_EQ(TransformUtils::PercentToPixelHeight(25), 320.0f);
    ExpectNear(TransformUtils::PercentToPixelSize(10, 100), {72.0f, 1280.0f});
    engine::Screen::SetDisplaySize(savedWidth, savedHeight);
}

class Marker final : public engine::Behaviour {};
class Other final : public engine::Behaviour {};

TEST_F(TransformUtilsTest, ContainsComponentComparesTheObjects) {
    auto* a = rt.ActiveScene().CreateObject("A");
    auto* b = rt.ActiveScene().CreateObject("B");
    auto* c = rt.ActiveScene().CreateObject("C");
    const std::vector<Marker*> list{a->AddComponent<Marker>(), nullptr, b->AddComponent<Marker>()};

    // Other is not in the list; the match comes from B, the object it shares with a Marker listed
    // after the null entry. C's marker has the listed type but sits on another object.
    EXPECT_TRUE(TransformUtils::ContainsComponent(list, *b->AddComponent<Other>()));
    EXPECT_FALSE(TransformUtils::ContainsComponent(list, *c->AddComponent<Marker>()));
    EXPECT_FALSE(TransformUtils::ContainsComponent(std::vector<Marker*>{}, *list[0]));
}

// Runs a flight and records the world position after the start and after every frame.
class Flight final : public engine::Behaviour {
public:
    bool landed = false;

    void Fly(glm::vec3 control, glm::vec3 target, float duration, engine::AnimationCurve curve) {
        StartRoutine(Track(TransformCurve::Curve(&transform(), control, target, duration, std::move(curve))));
    }

private:
    // Takes the routine by value so that it lives in this coroutine's own frame while awaited. The
    // flag is set only after the flight has ended, which tells a landing from a pass through the
    // target, as in the overshoot case.
    engine::Routine Track(engine::Routine flight) {
        co_await std::move(flight);
        landed = true;
    }
};

struct Arc {
    const char* what;
    engine::AnimationCurve curve;
    float duration;
    // Positions after the start and after each 0.25 s frame, the last one when it lands.
    std::vector<glm::vec3> path;

    friend void PrintTo(const Arc& a, std::ostream* os) { *os << a.what; }
};

class TransformCurveTest : public ::testing::TestWithParam<Arc> {
protected:
    engine::Runtime rt;
};

// From the origin, bending toward (0, 4, 0), to (4, 0, 0).
TEST_P(TransformCurveTest, FollowsTheArcAndLandsExactlyOnTheTarget) {
    const Arc& arc = GetParam();
    auto* flyer = rt.ActiveScene().CreateObject("Flyer")->AddComponent<Flight>();
    flyer->Fly({0, 4, 0}, {4, 0, 0}, arc.duration, arc.curve);
    for (size_t i = 0; i < arc.path.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i);
        ExpectNear(flyer->transform().Position(), arc.path[i]);
        EXPECT_EQ(flyer->landed, i + 1 == arc.path.size());
        // No step follows the last position, so a path of n entries takes n - 1 frames; with a
        // single entry the flight must land inside Fly itself.
        if (i + 1 < arc.path.size()) rt.Step(0.25f);
    }
    // Exact equality: the last write has to be the target itself, not a curve value close to it.
    EXPECT_EQ(flyer->transform().Position(), glm::vec3(4, 0, 0));
}

// With these three points the arc at progress t is (4t², 8t(1 - t)): 0.25 gives (0.25, 1.5) and 2
// gives (16, -16). In the cases with a duration, one more frame after it has run out sets the
// target.
INSTANTIATE_TEST_SUITE_P(
    Arcs, TransformCurveTest,
    ::testing::Values(
        // The start step runs before any frame time has passed.
        Arc{"linear",
            engine::AnimationCurve::Linear(0, 0, 1, 1),
            1.0f,
            {{0, 0, 0}, {0.25f, 1.5f, 0}, {1, 2, 0}, {2.25f, 1.5f, 0}, {4, 0, 0}, {4, 0, 0}}},
        // Progress stops half way; only the extra frame puts it on the target.
        Arc{"short curve",
            engine::AnimationCurve::Linear(0, 0, 1, 0.5f),
            0.5f,
            {{0, 0, 0}, {0.25f, 1.5f, 0}, {1, 2, 0}, {4, 0, 0}}},
        // Progress 2 is past the end of the arc and is not clamped.
        Arc{"overshoot",
            engine::AnimationCurve::Linear(0, 0, 1, 2),
            0.5f,
            {{0, 0, 0}, {4, 0, 0}, {16, -16, 0}, {4, 0, 0}}},
        Arc{"no duration", engine::AnimationCurve::Linear(0, 0, 1, 1), 0.0f, {{4, 0, 0}}}),
    [](const ::testing::TestParamInfo<Arc>& param) {
        // gtest accepts only letters, digits and underscores in these names, so "short curve"
        // becomes short_curve.
        std::string name = param.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(TransformCurve, StartsFromWhereTheObjectIsAtTheFirstStep) {
    engine::Runtime rt;
    auto* flyer = rt.ActiveScene().CreateObject("Flyer")->AddComponent<Flight>();
    flyer->transform().SetPosition({2, 0, 0});
    // Half way the arc gives 0.25 * 2 + 0.5 * 4 + 0.25 * 6 = 4; a flight that began at the origin
    // would be at 3.5.
    flyer->Fly({4, 0, 0}, {6, 0, 0}, 1.0f, engine::AnimationCurve::Linear(0, 0, 1, 1));
    rt.Step(0.5f);
    ExpectNear(flyer->transform().Position(), {4, 0, 0});
}

}  // namespace
