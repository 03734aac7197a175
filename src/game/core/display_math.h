#pragma once

#include <optional>

// Screen fitting arithmetic for the start-up resolution change and the screen-shape classification.

struct Resolution {
    int width;
    int height;
};

// The lowered resolution requested for a large display, or nullopt when w <= 800 (left as it is).
std::optional<Resolution> ComputeTargetResolution(int w, int h);

// Screen shape as height : width of a portrait screen.
enum class AspectRatio {
    RATIO_9_16 = 0,
    RATIO_3_5 = 1,
    RATIO_3_4 = 2,
    RATIO_2_3 = 3,
    RATIO_5_8 = 4,
    RATIO_2_2 = 5,
    RATIO_19x5_9 = 6,
    RATIO_IPADPRO11 = 7,
    RATIO_20_9 = 8,
};

// The first known shape within 0.01 of heightOverWidth; RATIO_2_2 when none is.
AspectRatio ClassifyAspectRatio(float heightOverWidth);
