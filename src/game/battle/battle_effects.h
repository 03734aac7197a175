#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "game/services/fx_type.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace TD {

// The feedback the battle's pieces share: pooled effects, particle trees and sounds, each quietly
// skipped when the scene has no pool or sound player.
class BattleEffects {
public:
    // The sound of a tower set down or raised a level.
    static constexpr float BUILD_VOLUME = 0.2f;
    static constexpr float BUILD_PITCH = 0.5f;
    // How far a dying unit's flat effect lies above the ground.
    static constexpr float DEATH_EFFECT_LIFT = 0.01f;

    // A pooled effect at a point; turned a quarter about x when it lies flat on the ground.
    static engine::GameObject* Spawn(std::string_view templateName, const glm::vec3& position,
                                     bool flat = false);
    static void Play(engine::ParticleSystem* system);
    static void Stop(engine::ParticleSystem* system);
    static void PlayUnder(engine::GameObject& root);
    static void Sound(FxType type, float volume, float pitch = 1.0f);
};

}  // namespace TD
