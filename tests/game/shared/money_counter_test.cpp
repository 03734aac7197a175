/*
 * Steps the money counter routine frame by frame and compares the label's text and the frame on
 * which the routine ends. A wrapper routine, started on a bare component, awaits the counter and
 * then raises a flag, which is how the tests learn that it has finished.
 */
#include "game/shared/math_utils.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/ui/text.h"

namespace {

class Host final : public engine::Behaviour {};

// The inner routine is taken by value and so lives as long as this one. The flag is held by
// reference and must outlive both.
engine::Routine Tracked(engine::Routine routine, bool& done) {
    co_await std::move(routine);
    done = true;
}

struct Count {
    const char* what;
    int64_t start, end;
    float duration;
    const char* preString;
    float frame;
    // The read-out right after the start, then after each frame until the count ends.
    std::vector<std::string> shown;

    // Makes a failure message show the case by its short description.
    friend void PrintTo(const Count& c, std::ostream* os) { *os << c.what; }
};

class MoneyCounterTest : public ::testing::TestWithParam<Count> {
protected:
    engine::Runtime rt;
    engine::GameObject* label = rt.ActiveScene().CreateObject("Label");
    engine::Text* text = label->AddComponent<engine::Text>();
    Host* host = label->AddComponent<Host>();
};

TEST_P(MoneyCounterTest, ShowsEachFrameAndEndsOnTheExactAmount) {
    const Count& c = GetParam();
    // Something to step from, so the first frame has a duration.
    rt.Step(c.frame);
    bool done = false;
    // No frame is stepped before the first comparison, so the routine must write its first text
    // during this call.
    host->StartRoutine(Tracked(MathUtils::MoneyCounter(c.start, c.end, text, c.duration, c.preString), done));
    for (size_t i = 0; i < c.shown.size(); ++i) {
        EXPECT_EQ(text->text(), c.shown[i]) << "frame " << i;
        // It ends on the frame that shows the end amount.
        EXPECT_EQ(done, i + 1 == c.shown.size()) << "frame " << i;
        if (i + 1 < c.shown.size()) rt.Step(c.frame);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, MoneyCounterTest,
    ::testing::Values(
        Count{"up with a plus", 0, 1000, 1.0f, "+", 0.25f, {"+0", "+250", "+500", "+750", "+1,000"}},
        Count{"down", 1000, 0, 1.0f, "", 0.25f, {"1,000", "750", "500", "250", "0"}},
        // -2.5 and -7.5 are cut toward zero, not rounded down.
        Count{"negative", 0, -10, 1.0f, "", 0.25f, {"0", "-2", "-5", "-7", "-10"}},
        Count{"compact amounts", 0, 20000, 1.0f, "", 0.5f, {"0", "10K", "20K"}},
        // The last step lands past the duration and shows the end, not 120.
        Count{"uneven frames", 0, 100, 1.0f, "", 0.3f, {"0", "30", "60", "90", "100"}},
        Count{"no duration", 5, 7000, 0.0f, "+", 0.25f, {"+7,000"}},
        Count{"negative duration", 5, 7, -1.0f, "", 0.25f, {"7"}}),
    [](const ::testing::TestParamInfo<Count>& param) {
        // Test names may hold only letters, digits and underscores, so the spaces are replaced.
        std::string name = param.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(MoneyCounter, StopsQuietlyWhenTheReadOutIsDestroyed) {
    engine::Runtime rt;
    // The routine runs on an object of its own; destroying the label therefore does not stop it,
    // and it has to notice the loss itself.
    engine::GameObject* owner = rt.ActiveScene().CreateObject("Dialog");
    Host* host = owner->AddComponent<Host>();
    engine::GameObject* label = rt.ActiveScene().CreateObject("Label");
    engine::Text* text = label->AddComponent<engine::Text>();

    rt.Step(0.25f);
    bool done = false;
    host->StartRoutine(Tracked(MathUtils::MoneyCounter(0, 1000, text, 1.0f, ""), done));
    rt.Step(0.25f);
    EXPECT_EQ(text->text(), "250");
    engine::Destroy(label);
    rt.Step(0.25f);
    rt.Step(0.25f);
    // Only 0.75 s of the 1 s count have passed, so the routine did not end by reaching the full
    // amount.
    EXPECT_TRUE(done);
}

}  // namespace
