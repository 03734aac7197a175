#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The usual tween easing equations. Content names them by their enumerator text ("OutBack").
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Eased progress for t in [0, 1]; t outside is clamped, and both ends are exact for every ease.
// overshoot only shapes the Back eases (1.70158 overshoots by 10 %).
float Evaluate(Ease ease, float t, float overshoot = 1.70158f);

std::optional<Ease> ParseEase(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine
