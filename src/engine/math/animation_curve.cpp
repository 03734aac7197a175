/*
 * Evaluates a curve through timed keys, finding the segment around a time and blending its two end
 * values and tangents. Evaluate and AddKey search by bisection, so both need keys in increasing
 * time order, which Validate checks. Missing tangents are worked out from the neighbours at each
 * evaluation, so adding a key can reshape the segments beside it.
 */
#include "engine/math/animation_curve.h"

#include <algorithm>

#include <fmt/format.h>

namespace engine {
namespace {

float Slope(const AnimationCurve::Key& a, const AnimationCurve::Key& b) {
    const float dt = b.time - a.time;
    // Two keys at one time have no slope; 0 avoids the division.
    return dt != 0 ? (b.value - a.value) / dt : 0.0f;
}

}  // namespace

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
    // Equal tangents matching the slope reduce the cubic to a straight line: from (0, 0) to (2, 4)
    // the slope is 2, and time 1 gives 2.
    const float slope = Slope(Key{time0, value0}, Key{time1, value1});
    return AnimationCurve({{time0, value0, slope, slope, true}, {time1, value1, slope, slope, true}});
}

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve({{0.0f, value, 0, 0, true}});
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (!(t > keys_.front().time)) return keys_.front().value;  // NaN too
    if (t >= keys_.back().time) return keys_.back().value;

    // Finds the first key later than t; the segment starts one before it. With times 0, 1, 3 and t
    // = 1 that is key 1, so s is 0 and the key's own value comes out. At least two keys exist
    // here, as a single one has already returned.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                       [](float time, const Key& key) { return time < key.time; });
    // The clamp only matters for unsorted keys, which must still not index out of range.
    const size_t i = std::clamp<size_t>(static_cast<size_t>(next - keys_.begin()), 1, keys_.size() - 1) - 1;
    const Key& a = keys_[i];
    const Key& b = keys_[i + 1];

    const float dt = b.time - a.time;
    const float s = (t - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // The Hermite weights: at s = 0 only h00 is 1, at s = 1 only h01, and the others are 0, so the
    // curve meets both keys.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit of time while s runs from 0 to 1 over the segment, hence the factor
    // dt.
    return h00 * a.value + h10 * dt * OutTangent(i) + h01 * b.value + h11 * dt * InTangent(i + 1);
}

int AnimationCurve::AddKey(const Key& key) {
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                     [](const Key& k, float time) { return k.time < time; });
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto inserted = keys_.insert(at, key);  // may reallocate: take begin() only afterwards
    return static_cast<int>(inserted - keys_.begin());
}

bool AnimationCurve::Validate(std::string* why) const {
    for (size_t i = 1; i < keys_.size(); ++i) {
        const float before = keys_[i - 1].time;
        const float time = keys_[i].time;
        // Written so that a NaN time also fails. Empty and single-key curves pass.
        if (time > before) continue;
        if (why) {
            *why = time == before ? fmt::format("keys {} and {} share the time {}", i - 1, i, time)
                                  : fmt::format("key {} at time {} is not after key {} at time {}", i, time,
                                                i - 1, before);
        }
        return false;
    }
    return true;
}

float AnimationCurve::InTangent(size_t i) const {
    return keys_[i].hasTangents ? keys_[i].inTangent : AutoTangent(i);
}

float AnimationCurve::OutTangent(size_t i) const {
    return keys_[i].hasTangents ? keys_[i].outTangent : AutoTangent(i);
}

float AnimationCurve::AutoTangent(size_t i) const {
    if (keys_.size() < 2) return 0;
    if (i == 0) return Slope(keys_[0], keys_[1]);
    if (i + 1 == keys_.size()) return Slope(keys_[i - 1], keys_[i]);
    // Spans both neighbours and ignores the key's own value: for (0, 0), (1, 3), (2, 2) the middle
    // slope is 1. Both sides share it, so the curve has no kink there.
    return Slope(keys_[i - 1], keys_[i + 1]);
}

}  // namespace engine
