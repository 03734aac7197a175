#pragma once

namespace engine {

// Registers AnimationClip, AnimatorController and Animator with the type registry.
void RegisterAnimationTypes();

}  // namespace engine
