#pragma once

#include <glm/vec3.hpp>

#include "engine/core/type_registry.h"
#include "game/shared/poolable_object.h"

// A pooled object that slides along a direction once launched, and gives itself back to the game
// pool LifeTime seconds after the launch.
class MovablePoolable : public PoolableObject {
public:
    float LifeTime = 5.0f;
    float timer = 0.0f;  // game time at which it goes back

    // Starts the slide of dir x 5 over 0.75 s; a slide still running is finished first.
    void Initialize(const glm::vec3& dir);

    static void Describe(engine::Fields<MovablePoolable>& f);

protected:
    void Update() override;
};
