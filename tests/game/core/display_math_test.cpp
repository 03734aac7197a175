/*
 * Pins down two pure display calculations with tables of inputs and expected results: the lowered
 * render resolution for large displays, and the named aspect ratio for a height-over-width value.
 * The tables concentrate on the edges, where truncation, the 800 minimum or the matching tolerance
 * decides the outcome.
 */
#include "game/core/display_math.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayResolution, LargeDisplaysAreLoweredToSeventyPercentButNotBelow800) {
    struct Case {
        int w, h, width, height;
    };
    // The height follows from the final whole width and is truncated too. For 1242x2688, 869.4
    // becomes 869, and 2688 * 869 / 1242 = 1880.7 becomes 1880. For 1143x2000 the height is 1399,
    // not the 1400 that a plain 70 percent would give.
    const Case cases[] = {
        {1080, 2340, 800, 1733},   // 756 is raised to 800
        {1440, 3120, 1008, 2184},  // 1440 * 0.7 computed in doubles would truncate to 1007
        {801, 1600, 800, 1598},   {1142, 2000, 800, 1401},  // 799.4 still raised
        {1143, 2000, 800, 1399},                            // 800.1 truncates to exactly 800
        {1150, 2048, 805, 1433},  {2000, 1000, 1400, 700},  // landscape follows the same rule
        {1242, 2688, 869, 1880},
    };
    for (const Case& c : cases) {
        const auto target = ComputeTargetResolution(c.w, c.h);
        // Fatal, because the optional is dereferenced on the next lines.
        ASSERT_TRUE(target.has_value()) << c.w << "x" << c.h;
        EXPECT_EQ(target->width, c.width) << c.w << "x" << c.h;
        EXPECT_EQ(target->height, c.height) << c.w << "x" << c.h;
    }
}

TEST(DisplayResolution, DisplaysUpTo800WideAreLeftAlone) {
    // 800 is the last width left alone, since 801 is lowered in the table above. Zero and negative
    // widths also yield no target.
    for (int w : {800, 799, 720, 1, 0, -5}) EXPECT_FALSE(ComputeTargetResolution(w, 1600).has_value()) << w;
}

TEST(DisplayAspect, KnownShapesWithinOneHundredthElseTwoByTwo) {
    struct Case {
        float heightOverWidth;
        AspectRatio expected;
    };
    // The match has a tolerance: 16/9 is about 1.778 and 1.765 lies just below 1.77, yet both are
    // RATIO_9_16. RATIO_2_2 is also the answer for anything unmatched, such as 19/9, which is
    // about 2.111 and too far from 19.5/9 at 2.167.
    const Case cases[] = {
        {16.0f / 9.0f, AspectRatio::RATIO_9_16},
        {1920.0f / 1080.0f, AspectRatio::RATIO_9_16},
        {1.765f, AspectRatio::RATIO_9_16},
        {5.0f / 3.0f, AspectRatio::RATIO_3_5},
        {4.0f / 3.0f, AspectRatio::RATIO_3_4},
        {3.0f / 2.0f, AspectRatio::RATIO_2_3},
        {8.0f / 5.0f, AspectRatio::RATIO_5_8},
        {19.5f / 9.0f, AspectRatio::RATIO_19x5_9},
        {2340.0f / 1080.0f, AspectRatio::RATIO_19x5_9},
        {2388.0f / 1668.0f, AspectRatio::RATIO_IPADPRO11},
        {20.0f / 9.0f, AspectRatio::RATIO_20_9},
        {2400.0f / 1080.0f, AspectRatio::RATIO_20_9},
        {2.0f, AspectRatio::RATIO_2_2},
        {1.785f, AspectRatio::RATIO_2_2},  // 0.015 past 1.77
        {19.0f / 9.0f, AspectRatio::RATIO_2_2},
        {1.0f, AspectRatio::RATIO_2_2},
        {0.5625f, AspectRatio::RATIO_2_2},  // a landscape 16:9 is not portrait 9:16
        {0.0f, AspectRatio::RATIO_2_2},     // before the camera has been measured
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassifyAspectRatio(c.heightOverWidth), c.expected) << c.heightOverWidth;
    }
}

}  // namespace
