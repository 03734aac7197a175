#pragma once

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animation_value.h"
#include "engine/core/asset.h"
#include "engine/core/field_codecs.h"
#include "engine/math/animation_curve.h"

namespace engine {

// A local transform component a channel drives. Rotations are local Euler degrees.
enum class AnimatedProperty {
    PositionX,
    PositionY,
    PositionZ,
    RotationX,
    RotationY,
    RotationZ,
    ScaleX,
    ScaleY,
    ScaleZ
};

template <>
struct EnumNames<AnimatedProperty> {
    static constexpr std::pair<const char*, AnimatedProperty> list[] = {
        {"PositionX", AnimatedProperty::PositionX}, {"PositionY", AnimatedProperty::PositionY},
        {"PositionZ", AnimatedProperty::PositionZ}, {"RotationX", AnimatedProperty::RotationX},
        {"RotationY", AnimatedProperty::RotationY}, {"RotationZ", AnimatedProperty::RotationZ},
        {"ScaleX", AnimatedProperty::ScaleX},       {"ScaleY", AnimatedProperty::ScaleY},
        {"ScaleZ", AnimatedProperty::ScaleZ},
    };
    static constexpr const std::pair<const char*, AnimatedProperty>* names = list;
    static constexpr size_t count = std::size(list);
};

// One curve driving one property of the animator's object or of a descendant.
struct AnimationChannel {
    std::string Path;  // "" is the animator's own object, "Body/Arm" a descendant
    AnimatedProperty Property = AnimatedProperty::PositionX;
    AnimationCurve Curve;

    static void Describe(Fields<AnimationChannel>& f) {
        f.Field("Path", &AnimationChannel::Path);
        f.Field("Property", &AnimationChannel::Property);
        f.Field("Curve", &AnimationChannel::Curve);
    }
};

// Calls the named operation on the animator's object when playback passes Time.
struct AnimationEvent {
    float Time = 0;
    std::string Function;
    AnimationValue Argument;

    static void Describe(Fields<AnimationEvent>& f) {
        f.Field("Time", &AnimationEvent::Time);
        f.Field("Function", &AnimationEvent::Function);
        f.Field("Argument", &AnimationEvent::Argument);
    }
};

// Keyframed motion of a small transform hierarchy, with timed calls into game code.
class AnimationClip final : public Asset {
public:
    float Length = 0;  // seconds; 0 takes the longest curve
    bool Loop = false;
    std::vector<AnimationChannel> Channels;
    std::vector<AnimationEvent> Events;

    static void Describe(Fields<AnimationClip>& f) {
        f.Field("Length", &AnimationClip::Length);
        f.Field("Loop", &AnimationClip::Loop);
        f.Field("Channels", &AnimationClip::Channels);
        f.Field("Events", &AnimationClip::Events);
    }

    // The playing length in seconds.
    float Duration() const;
    // False, with the reason in *why when given, for a curve with unordered keys, a negative length
    // or an event without a name.
    bool Validate(std::string* why) const;
};

}  // namespace engine
