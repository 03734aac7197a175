#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "game/shared/poolable_object.h"

namespace engine {
class ParticleSystem;
}

// The bomb of attack mode, taken from the game pool: it falls onto a ground trailing smoke,
// explodes, and goes back to the pool once the explosion has burnt out.
class BuilderBomb final : public PoolableObject {
public:
    static constexpr const char* POOL_NAME = "BuilderBomb";

    engine::Ref<engine::ParticleSystem> bullet;
    engine::Ref<engine::ParticleSystem> explosion;
    // The bomb itself, gone once it has burst.
    engine::Ref<engine::GameObject> body;
    // How long the explosion shows before the bomb is given back.
    float explosionSeconds = 1.2f;

    static void Describe(engine::Fields<BuilderBomb>& f);

    // Falls from where it is to `target` over `seconds` (in-circ), then explodes and calls `landed`.
    void Drop(const glm::vec3& target, float seconds, std::function<void()> landed);
    bool Falling() const { return falling_; }

    void OnSpawned() override;
    void OnDespawned() override;

private:
    void Land(const std::function<void()>& landed);
    engine::Routine ReturnAfterExplosion();
    bool falling_ = false;
};
