/*
 * Maps a clip's channels to integer slots and writes one value per slot onto the transforms below
 * a root. SlotsOf finds or creates a target per path and a slot per target and property, and keeps
 * the answer per clip. Write gathers values indexed by those slots into one pose per target and
 * touches a transform only when its pose changed. Targets and slots are only appended until Clear,
 * so slot numbers stay valid in between.
 */
#include "engine/animation/animator_bindings.h"

#include "engine/core/game_object.h"

namespace engine {
namespace {

// Depends on the properties being numbered in x, y, z runs of three: value 5 gives axis 2 here and
// kind 1 below, the z of the rotation.
int Axis(AnimatedProperty p) {
    return static_cast<int>(p) % 3;
}
int Kind(AnimatedProperty p) {
    return static_cast<int>(p) / 3;
}  // 0 position, 1 rotation, 2 scale
int Bit(AnimatedProperty p) {
    return 1 << static_cast<int>(p);
}

constexpr int kPositionBits = 0b000000111;
constexpr int kRotationBits = 0b000111000;
constexpr int kScaleBits = 0b111000000;

}  // namespace

// Emptied together, as clips_ holds indices into slots_ and slots_ holds indices into targets_;
// slot numbers handed out before mean nothing afterwards.
void AnimatorBindings::Clear() {
    targets_.clear();
    slots_.clear();
    clips_.clear();
    warnings_.Clear();
}

// The reference points into clips_, so it holds only until a later call adds a clip or Clear runs.
const std::vector<int>& AnimatorBindings::SlotsOf(const AnimationClip& clip, Transform& root) {
    for (auto& [c, slots] : clips_)
        if (c == &clip && slots.size() == clip.Channels.size()) return slots;
    std::vector<int> slots;
    for (const AnimationChannel& channel : clip.Channels) {
        const int target = TargetFor(channel.Path, root);
        slots.push_back(target < 0 ? -1 : SlotFor(target, channel.Property));
    }
    for (auto& [c, old] : clips_)
        if (c == &clip) return old = std::move(slots);  // the clip gained channels since
    clips_.emplace_back(&clip, std::move(slots));
    return clips_.back().second;
}

int AnimatorBindings::TargetFor(const std::string& path, Transform& root) {
    for (size_t i = 0; i < targets_.size(); ++i)
        if (targets_[i].path == path) return static_cast<int>(i);
    Transform* t = Find(path, root);
    if (!t) {
        warnings_.Warning(path, "Animator on {}: no child {}; its channels are skipped",
                          root.gameObject().Name(), path);
        // The -1 is kept among the clip's slots, so a child that appears later is not picked up
        // for this clip until Clear or a change in its channel count.
        return -1;
    }
    targets_.push_back({path, Ref<Transform>(t), t->LocalEulerAngles(), {}});
    return static_cast<int>(targets_.size() - 1);
}

int AnimatorBindings::SlotFor(int target, AnimatedProperty property) {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].target == target && slots_[i].property == property) return static_cast<int>(i);
    const Target& t = targets_[static_cast<size_t>(target)];
    slots_.push_back({target, property, Read(*t.transform.Get(), t.restEuler, property)});
    return static_cast<int>(slots_.size() - 1);
}

Transform* AnimatorBindings::Find(const std::string& path, Transform& root) {
    return path.empty() ? &root : root.Find(path);
}

Transform* AnimatorBindings::Resolve(Target& target, Transform& root) {
    if (Transform* t = target.transform.Get()) return t;
    // A child swapped for a fresh copy (a new weapon) is animated under the same name.
    Transform* again = Find(target.path, root);
    if (again) target.transform = Ref<Transform>(again);
    target.written = {};  // a fresh copy has none of the pose yet
    return again;
}

float AnimatorBindings::Read(const Transform& t, const glm::vec3& euler, AnimatedProperty property) {
    const int axis = Axis(property);
    switch (Kind(property)) {
        case 0:
            return t.LocalPosition()[axis];
        case 1:
            return euler[axis];
        default:
            return t.LocalScale()[axis];
    }
}

void AnimatorBindings::Put(Pose& pose, AnimatedProperty property, float value) {
    const int axis = Axis(property);
    glm::vec3& v = Kind(property) == 0 ? pose.position : Kind(property) == 1 ? pose.euler : pose.scale;
    v[axis] = value;
    pose.mask |= Bit(property);
}

void AnimatorBindings::Write(const std::vector<float>& values, Transform& root) {
    scratch_.resize(targets_.size());
    for (size_t i = 0; i < targets_.size(); ++i)
        scratch_[i] = {{0, 0, 0}, targets_[i].restEuler, {1, 1, 1}, 0};
    for (size_t s = 0; s < slots_.size() && s < values.size(); ++s)
        Put(scratch_[static_cast<size_t>(slots_[s].target)], slots_[s].property, values[s]);
    for (size_t i = 0; i < targets_.size(); ++i) {
        Pose& pose = scratch_[i];
        if (pose.mask == 0) continue;
        // Must come before the comparison: looking for a fresh copy resets written to mask 0,
        // which no pose reaching this point equals, so the copy gets the pose even if the values
        // stand still.
        Transform* t = Resolve(targets_[i], root);
        if (!t || pose == targets_[i].written) continue;
        targets_[i].written = pose;
        // Axes no slot drives are left as other code set them.
        if (pose.mask & kPositionBits) {
            glm::vec3 p = t->LocalPosition();
            for (int a = 0; a < 3; ++a)
                if (pose.mask & (1 << a)) p[a] = pose.position[a];
            t->SetLocalPosition(p);
        }
        // Angles are set as a whole, so axes without a slot carry restEuler from the fill above.
        if (pose.mask & kRotationBits) t->SetLocalEulerAngles(pose.euler);
        // Scale bits start at 6: a mask of 0b010000000 changes y alone and keeps the transform's
        // own x and z.
        if (pose.mask & kScaleBits) {
            glm::vec3 s = t->LocalScale();
            for (int a = 0; a < 3; ++a)
                if (pose.mask & (1 << (6 + a))) s[a] = pose.scale[a];
            t->SetLocalScale(s);
        }
    }
}

}  // namespace engine
