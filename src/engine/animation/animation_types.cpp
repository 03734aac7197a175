/*
 * Ties the string names of two animation assets and the animator component to their C++ types in
 * the shared registry, passing along the animator's execution order.
 */
#include "engine/animation/animation_types.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/type_registry.h"

namespace engine {

void RegisterAnimationTypes() {
    auto& r = TypeRegistry::Instance();
    r.RegisterAsset<AnimationClip>("AnimationClip");
    r.RegisterAsset<AnimatorController>("AnimatorController");
    r.RegisterComponent<Animator>("Animator", Animator::kExecutionOrder);
}

}  // namespace engine
