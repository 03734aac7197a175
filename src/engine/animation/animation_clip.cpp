/*
 * Works out how long a clip plays and checks its content for errors, stopping at the first one
 * found.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

#include <fmt/format.h>

namespace engine {

float AnimationClip::Duration() const {
    // A positive Length wins even over longer curves; at 0, curves of 1.5 and 2 seconds give 2.
    // Event times are not counted, and a clip without channels gives 0.
    if (Length > 0) return Length;
    float longest = 0;
    for (const auto& c : Channels) longest = std::max(longest, c.Curve.Duration());
    return longest;
}

bool AnimationClip::Validate(std::string* why) const {
    auto fail = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (Length < 0) return fail(fmt::format("clip {} has a negative length {}", Name(), Length));
    for (size_t i = 0; i < Channels.size(); ++i) {
        std::string curveWhy;
        if (!Channels[i].Curve.Validate(&curveWhy))
            return fail(fmt::format("clip {} channel {} ({}): {}", Name(), i, Channels[i].Path, curveWhy));
    }
    for (size_t i = 0; i < Events.size(); ++i)
        if (Events[i].Function.empty())
            return fail(fmt::format("clip {} event {} names no function", Name(), i));
    return true;
}

}  // namespace engine
