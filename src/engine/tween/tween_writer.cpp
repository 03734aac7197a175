/*
 * Turns the progress of a tween into a value on its target. Read packs the current value into a
 * vec4, Capture makes the start and end from it and the input, and Write then eases between the
 * two at each step. Rotations travel as a quaternion or as three angles, and Read, Capture and
 * Store must all see the same eulerPath for the numbers to make sense. Punches and shakes instead
 * write an offset around the captured start.
 */
#include "engine/tween/tween_writer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/math/vec_math.h"

namespace engine {
namespace {

using P = TweenProperty;

glm::quat AsQuat(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}
glm::vec4 AsVec(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

bool IsRotation(P p) {
    return p == P::Rotation || p == P::LocalRotation;
}
bool IsPunch(P p) {
    return p == P::PunchPosition || p == P::PunchScale || p == P::PunchRotation;
}
bool IsShake(P p) {
    return p == P::ShakePosition || p == P::ShakeScale || p == P::ShakeRotation;
}

// Decaying swings toward the punch and back: 0 at both ends, elasticity scales the swings back.
float PunchWave(float t, float swings, float elasticity) {
    // Past 1 the factor 1 - t would turn negative and flip the swing, which an overshooting ease
    // could cause.
    if (t <= 0 || t >= 1) return 0;
    // With 10 swings and elasticity 0.5, t 0.05 gives a peak of 0.95 and t 0.15 a swing back of
    // -0.85 * 0.5 = -0.425.
    float w = std::sin(std::numbers::pi_v<float> * swings * t);
    if (w < 0) w *= elasticity;
    return w * (1 - t);
}

glm::vec3 ShakeAt(const std::vector<glm::vec3>& path, float t) {
    if (path.size() < 2) return glm::vec3(0.0f);
    const float f = std::clamp(t, 0.0f, 1.0f) * float(path.size() - 1);
    // With 5 points, t 0.6 gives f 2.4, so 0.4 of the way from point 2 to point 3. At t 1 the cap
    // holds i at 3, which keeps i + 1 in range.
    const size_t i = std::min(size_t(f), path.size() - 2);
    return glm::mix(path[i], path[i + 1], f - float(i));
}

// The mask can flatten a random vector to almost nothing, which cannot be normalised, so it tries
// again and at last falls back to the first shaken axis.
glm::vec3 RandomDirection(const glm::vec3& mask) {
    for (int tries = 0; tries < 8; ++tries) {
        const glm::vec3 v = Random::InsideUnitSphere() * mask;
        if (glm::length2(v) > 1e-6f) return glm::normalize(v);
    }
    return mask.x > 0 ? glm::vec3(1, 0, 0) : mask.y > 0 ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
}

// Roughly opposite the last hop, turned by up to `randomness` degrees within the shaken axes.
glm::vec3 NextDirection(const glm::vec3& last, const glm::vec3& mask, float randomness) {
    const glm::vec3 back = -last;
    const float axes = mask.x + mask.y + mask.z;
    // The mask holds 0 or 1 per axis, so the sum counts the shaken axes; with a single one the hop
    // can only flip.
    if (axes < 2) return back;
    // For two axes the pivot is the third, as mask (1, 0, 1) gives (0, 1, 0), which keeps the turn
    // in their plane. For three it is a random pivot square to back, near zero if the two
    // directions were parallel.
    glm::vec3 pivot = axes < 3 ? glm::vec3(1.0f) - mask : glm::cross(back, RandomDirection(mask));
    if (glm::length2(pivot) < 1e-6f) return back;
    const float angle = glm::radians(Random::Range(-randomness, randomness));
    return glm::normalize(glm::angleAxis(angle, glm::normalize(pivot)) * back);
}

}  // namespace

glm::vec4 TweenWriter::Read(const TweenRecord& r, TweenExtras& x, const Transform* tf) {
    switch (r.property) {
        case P::Position:
            return glm::vec4(tf->Position(), 0);
        case P::LocalPosition:
        case P::PunchPosition:
        case P::ShakePosition:
            return glm::vec4(tf->LocalPosition(), 0);
        case P::LocalScale:
        case P::PunchScale:
        case P::ShakeScale:
            return glm::vec4(tf->LocalScale(), 0);
        case P::Rotation:
            return r.eulerPath ? glm::vec4(tf->EulerAngles(), 0) : AsVec(tf->Rotation());
        case P::LocalRotation:
            return r.eulerPath ? glm::vec4(tf->LocalEulerAngles(), 0) : AsVec(tf->LocalRotation());
        case P::PunchRotation:
        case P::ShakeRotation:
            return AsVec(tf->LocalRotation());
        case P::Custom:
            return x.get ? x.get() : r.start;
        case P::None:
            break;
    }
    return glm::vec4(0.0f);
}

void TweenWriter::Capture(TweenRecord& r, TweenExtras& x, const glm::vec4& current) {
    if (!r.hasFrom) r.start = current;
    if (IsPunch(r.property) || IsShake(r.property)) {
        r.end = r.start;
        // Drawn here and only sampled by Write, so every loop repeats the same shake.
        if (IsShake(r.property)) BuildShakePath(r, x);
        return;
    }
    if (IsRotation(r.property) && !r.eulerPath) {
        r.end = AsVec(QuatFromEuler(glm::vec3(r.input)));  // slerp takes the short arc itself
        return;
    }
    // Angles without relative means an Incremental loop. From 350 to an input of 10 the end
    // becomes 370, so the next loop carries on to 390.
    if (IsRotation(r.property) && !r.relative) {
        // Each angle takes its short way round.
        for (int c = 0; c < 3; ++c) r.end[c] = r.start[c] + DeltaAngle(r.start[c], r.input[c]);
        r.end.w = 0;
        return;
    }
    r.end = r.relative ? r.start + r.input : r.input;
    // Unwritten components end where they start, so they stay still and add nothing per loop.
    for (int c = 0; c < 4; ++c)
        if (!((r.axes >> c) & 1)) r.end[c] = r.start[c];
}

void TweenWriter::Write(const TweenRecord& r, TweenExtras& x, Transform* tf, const TweenTimeline::Point& p) {
    if (r.property == P::None) return;
    const float t = r.timeline.Progress(p);
    const float e = !r.curveEase    ? Evaluate(r.ease, t, r.overshoot)
                    : x.sharedCurve ? x.sharedCurve->Evaluate(t)
                                    : x.curve.Evaluate(t);
    if (IsPunch(r.property))
        return WriteOffset(r, tf, glm::vec3(r.input) * PunchWave(e, r.vibrato, r.elasticity));
    if (IsShake(r.property)) return WriteOffset(r, tf, ShakeAt(x.path, e));
    if (IsRotation(r.property) && !r.eulerPath) {
        const glm::quat q = e == 0   ? AsQuat(r.start)
                            : e == 1 ? AsQuat(r.end)
                                     : glm::normalize(glm::slerp(AsQuat(r.start), AsQuat(r.end), e));
        return Store(r, x, tf, AsVec(q));
    }
    glm::vec4 v = glm::mix(r.start, r.end, e);  // exact at both ends, unlike a + (b - a) * e
    // From 2 to 5, halfway through loop 2, this gives 3.5 + 3 * 2 = 9.5.
    if (r.timeline.loopType == LoopType::Incremental) v += (r.end - r.start) * float(p.loop);
    Store(r, x, tf, v);
}

void TweenWriter::Store(const TweenRecord& r, TweenExtras& x, Transform* tf, glm::vec4 v) {
    if (r.partial) {
        const uint8_t axes = r.axes;
        // Read at each write, not at capture, so changes made elsewhere to the other components
        // survive.
        const glm::vec4 current = Read(r, x, tf);
        for (int c = 0; c < 4; ++c)
            if (!((axes >> c) & 1)) v[c] = current[c];
    }
    const glm::vec3 v3(v);
    switch (r.property) {
        case P::Position:
            return tf->SetPosition(v3);
        case P::LocalPosition:
            return tf->SetLocalPosition(v3);
        case P::LocalScale:
            return tf->SetLocalScale(v3);
        case P::Rotation:
            return r.eulerPath ? tf->SetEulerAngles(v3) : tf->SetRotation(AsQuat(v));
        case P::LocalRotation:
            return r.eulerPath ? tf->SetLocalEulerAngles(v3) : tf->SetLocalRotation(AsQuat(v));
        case P::Custom:
            if (x.set)
                x.set(v);
            else if (x.setValue)
                x.setValue(v.x);
            return;
        default:
            return;
    }
}

// The offset is added to the captured rest value, not the current one, so steps do not pile up.
void TweenWriter::WriteOffset(const TweenRecord& r, Transform* tf, const glm::vec3& offset) {
    const glm::vec3 rest(r.start);
    switch (r.property) {
        case P::PunchPosition:
        case P::ShakePosition:
            return tf->SetLocalPosition(rest + offset);
        case P::PunchScale:
        case P::ShakeScale:
            return tf->SetLocalScale(rest + offset);
        default:
            return tf->SetLocalRotation(AsQuat(r.start) * QuatFromEuler(offset));
    }
}

void TweenWriter::BuildShakePath(const TweenRecord& r, TweenExtras& x) {
    const glm::vec3 strength(r.input);
    const glm::vec3 mask(strength.x != 0, strength.y != 0, strength.z != 0);
    // At least 2 hops leaves one moving point between the resting ends and keeps hops - 1 above
    // zero for the division below.
    const int hops = std::max(2, int(std::lround(r.vibrato)));
    x.path.assign(size_t(hops) + 1, glm::vec3(0.0f));
    if (mask == glm::vec3(0.0f)) return;
    glm::vec3 dir = RandomDirection(mask);
    for (int i = 1; i < hops; ++i) {
        if (i > 1) dir = NextDirection(dir, mask, x.randomness);
        // With 10 hops the amplitude falls from 1 at point 1 through 0.89 at point 2 to 0.11 at
        // point 9.
        const float amplitude = x.fadeOut ? 1.0f - float(i - 1) / float(hops - 1) : 1.0f;
        x.path[size_t(i)] = strength * dir * amplitude;
    }
}

}  // namespace engine
