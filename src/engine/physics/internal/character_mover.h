#pragma once

// Internal to the physics module (includes Bullet).

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/internal/physics_world.h"

namespace engine {

class ColliderProxy;

// One collide-and-slide move of an upright character capsule: a rise by the step offset, the
// lateral slide, and the fall back, each a chain of convex sweeps that stop SkinWidth short of
// what they hit and slide along it. Overlaps left by others are pushed out first.
class CharacterMover {
public:
    struct Settings {
        float skin;
        float stepOffset;
        float slopeLimitDegrees;
    };
    struct Result {
        glm::vec3 center;
        uint32_t flags;  // CollisionFlags bits
    };

    CharacterMover(const PhysicsWorld& world, ColliderProxy& self, const Settings& settings);
    Result Move(glm::vec3 center, const glm::vec3& motion, bool grounded);

private:
    enum class Phase { Up, Lateral, Down };

    Result Attempt(glm::vec3 center, const glm::vec3& motion, float stepUp, bool& climbedUnwalkable);
    glm::vec3 Recover(glm::vec3 center);
    void Slide(glm::vec3& center, glm::vec3 motion, Phase phase, bool report);
    // The normal of the face under a contact: a capsule resting on a box edge touches it at a
    // slant, but stands on the box's top.
    glm::vec3 SurfaceNormal(const QueryHit& hit, const glm::vec3& center) const;
    // How far the capsule may go along dir (at most length), keeping the skin gap to what it hits.
    float Sweep(const glm::vec3& from, const glm::vec3& dir, float length,
                std::optional<QueryHit>& hit) const;
    static uint32_t Classify(const glm::vec3& normal);

    const PhysicsWorld& world_;
    ColliderProxy& self_;
    QueryFilter filter_;
    float skin_;
    float stepOffset_;
    float walkableCos_;
    uint32_t flags_ = 0;
    bool landedWalkable_ = false;
    std::vector<ContactHit> contacts_;
};

}  // namespace engine
