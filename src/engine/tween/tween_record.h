#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/math/animation_curve.h"
#include "engine/math/easing.h"
#include "engine/tween/slot_pool.h"
#include "engine/tween/tween_callbacks.h"
#include "engine/tween/tween_target.h"
#include "engine/tween/tween_timeline.h"

namespace engine {

enum class TweenProperty : uint8_t {
    None,
    Position,
    LocalPosition,
    LocalScale,
    Rotation,
    LocalRotation,
    PunchPosition,
    PunchScale,
    PunchRotation,
    ShakePosition,
    ShakeScale,
    ShakeRotation,
    Custom,  // through a getter and a setter
};

// The part of a tween the frame loop reads every step; kept trivially copyable so the pool can
// grow by a plain move.
struct TweenRecord {
    uint32_t generation = 1;
    SlotState state = SlotState::Free;
    uint8_t hooks = 0;  // HookBit of every callback set
    TweenProperty property = TweenProperty::None;
    uint8_t axes = 0b111;  // components written
    bool partial = false;  // axes leave some components to their current value
    bool relative = false;
    bool eulerPath = false;  // rotation by angles (relative or incremental), not the short arc
    bool hasFrom = false;    // start given up front, not read when the tween begins
    bool curveEase = false;
    Ease ease = Ease::OutQuad;
    float overshoot = 1.70158f;
    float vibrato = 10;    // punch: swings, shake: hops, over the whole duration
    float elasticity = 1;  // punch: how far it swings back past the rest value
    uint32_t sequence = kNoSlot;
    TweenTarget object;  // the transform written, when there is one
    TweenTarget owner;   // kill key and lifetime; defaults to the object
    TweenTimeline timeline;
    glm::vec4 input{0.0f};  // the end value, or the offset when relative
    glm::vec4 start{0.0f};
    glm::vec4 end{0.0f};
};

// The rest of a tween: what allocates or is touched only now and then.
struct TweenExtras {
    std::function<glm::vec4()> get;
    std::function<void(const glm::vec4&)> set;
    std::function<void(float)> setValue;  // a value tween's own setter, given the first component
    // A curve ease: one the tween system keeps for every tween eased by an equal curve, or this
    // tween's own copy when the system keeps as many as it will.
    const AnimationCurve* sharedCurve = nullptr;
    AnimationCurve curve;
    std::vector<glm::vec3> path;  // shake offsets, first and last at rest
    float randomness = 90;
    bool fadeOut = true;
    std::string id;
    TweenCallbacks callbacks;
};

using TweenPool = SlotPool<TweenRecord, TweenExtras>;

}  // namespace engine
