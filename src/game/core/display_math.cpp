#include "game/core/display_math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kMinTargetWidth = 800;

struct ShapeReference {
    float heightOverWidth;
    AspectRatio shape;
};

// Checked in this order; the first close enough wins.
constexpr ShapeReference kShapes[] = {
    {1.77f, AspectRatio::RATIO_9_16},      {1.66f, AspectRatio::RATIO_3_5},
    {1.33f, AspectRatio::RATIO_3_4},       {1.5f, AspectRatio::RATIO_2_3},
    {1.6f, AspectRatio::RATIO_5_8},        {2.16f, AspectRatio::RATIO_19x5_9},
    {1.43f, AspectRatio::RATIO_IPADPRO11}, {2.22f, AspectRatio::RATIO_20_9},
};

}  // namespace

std::optional<Resolution> ComputeTargetResolution(int w, int h) {
    if (w <= kMinTargetWidth) return std::nullopt;
    // 70 % as w * 7 / 10: in binary floating point 1440 * 0.7 can come out just under 1008 and truncate.
    const int width = std::max(static_cast<int>(int64_t{w} * 7 / 10), kMinTargetWidth);
    // Widened product so very large displays cannot overflow; the quotient never exceeds h.
    const int height = static_cast<int>(int64_t{h} * width / w);
    return Resolution{width, height};
}

AspectRatio ClassifyAspectRatio(float heightOverWidth) {
    for (const ShapeReference& ref : kShapes) {
        if (std::abs(ref.heightOverWidth - heightOverWidth) < 0.01f) return ref.shape;
    }
    return AspectRatio::RATIO_2_2;
}
