#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/animation/once_log.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

// Where an animator's channels land. Each (transform, property) a clip drives gets a slot; a slot no
// playing clip drives goes back to the value its transform had when first bound.
class AnimatorBindings {
public:
    void Clear();

    // The slot of each channel of the clip below root, -1 where its path names nothing (warned once).
    const std::vector<int>& SlotsOf(const AnimationClip& clip, Transform& root);
    size_t SlotCount() const { return slots_.size(); }
    float Rest(size_t slot) const { return slots_[slot].rest; }

    // Writes one value per slot; transforms destroyed since are found again by path or skipped. A
    // transform whose pose is the one written last time is left alone, so a still pose costs
    // nothing per frame (and code may move it until the pose changes again).
    void Write(const std::vector<float>& values, Transform& root);

private:
    struct Pose {
        glm::vec3 position{0.0f}, euler{0.0f}, scale{1.0f};
        int mask = 0;  // bit per AnimatedProperty written
        bool operator==(const Pose&) const = default;
    };
    struct Target {
        std::string path;
        Ref<Transform> transform;
        glm::vec3 restEuler{0.0f};  // rotation axes no slot drives keep these
        Pose written;               // mask 0 until first written
    };
    struct Slot {
        int target;
        AnimatedProperty property;
        float rest;
    };

    int TargetFor(const std::string& path, Transform& root);
    int SlotFor(int target, AnimatedProperty property);
    Transform* Resolve(Target& target, Transform& root);
    static Transform* Find(const std::string& path, Transform& root);
    static float Read(const Transform& t, const glm::vec3& euler, AnimatedProperty property);
    static void Put(Pose& pose, AnimatedProperty property, float value);

    std::vector<Target> targets_;
    std::vector<Slot> slots_;
    std::vector<std::pair<const AnimationClip*, std::vector<int>>> clips_;
    std::vector<Pose> scratch_;
    OnceLog warnings_;
};

}  // namespace engine
