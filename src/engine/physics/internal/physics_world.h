#pragma once

// Internal to the physics module (includes Bullet).

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/vec3.hpp>

namespace engine {

class ColliderProxy;
class PhysicsLayers;

// Which colliders a query may report.
struct QueryFilter {
    uint32_t layerMask = ~0u;
    bool includeTriggers = true;
    // Skipped itself, along with its object and whatever its layer does not collide with.
    const ColliderProxy* self = nullptr;
};

struct QueryHit {
    ColliderProxy* proxy = nullptr;
    float fraction = 0.0f;  // along the ray or sweep
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

struct ContactHit {
    ColliderProxy* proxy = nullptr;
    float distance = 0.0f;   // negative when the shapes overlap
    glm::vec3 normal{0.0f};  // points from the other collider towards the probe
};

// The Bullet world: broadphase, narrow phase, solver, and the pair rules of the engine (the layer
// matrix; trigger pairs between any kinds; solid pairs only where a dynamic body takes part).
class PhysicsWorld {
public:
    explicit PhysicsWorld(const PhysicsLayers& layers);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Add(ColliderProxy& proxy);
    void Remove(ColliderProxy& proxy);
    // Drops and re-finds the collider's pairs, so they are filtered again.
    void Refilter(ColliderProxy& proxy);
    void UpdateBounds(ColliderProxy& proxy);

    // Contacts closer than this count as touching; resting bodies hover around zero.
    static constexpr float kTouchSlop = 1e-4f;

    void Step(float dt);
    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& gravity);

    // Pairs with a trigger whose shapes touched in the last step. Their contact points are cleared
    // so the next step measures them afresh.
    void CollectTriggerContacts(std::vector<std::pair<ColliderProxy*, ColliderProxy*>>& out);

    bool RayClosest(const glm::vec3& from, const glm::vec3& to, const QueryFilter& filter,
                    QueryHit& hit) const;
    void RayAll(const glm::vec3& from, const glm::vec3& to, const QueryFilter& filter,
                std::vector<QueryHit>& hits) const;
    // Closest hit of a convex shape moved without rotation; surfaces it is leaving are ignored.
    std::optional<QueryHit> SweepClosest(const btConvexShape& shape, const glm::vec3& from,
                                         const glm::vec3& to, const QueryFilter& filter) const;
    // Colliders touching a convex probe placed at `pose`.
    void Overlap(const btConvexShape& probe, const btTransform& pose, const QueryFilter& filter,
                 std::vector<ColliderProxy*>& out) const;
    // Contact points of the probe (in the world or not) with the shapes around it.
    void ContactTest(btCollisionObject& probe, const QueryFilter& filter, std::vector<ContactHit>& out) const;

    bool Accepts(const QueryFilter& filter, const btCollisionObject* object) const;

private:
    const PhysicsLayers& layers_;
    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
};

}  // namespace engine
