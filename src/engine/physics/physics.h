#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/system.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/ray.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/trigger_tracker.h"

namespace engine {

class CharacterMotion;
class Collider;
class ColliderProxy;
class Collider2D;
class GameObject;
class PhysicsWorld;
class Rigidbody;

// The physics world of the runtime (Bullet). Each fixed step it pushes moved transforms into the
// world, simulates the rigid bodies, writes their poses back, then calls OnTriggerEnter/Exit on the
// enabled components of both objects of every trigger pair that began or stopped touching. Queries
// see transform changes at once. Layers, the layer matrix and the queries are static and act on the
// current runtime's instance.
class Physics final : public System {
public:
    static constexpr uint32_t kAllLayers = ~0u;
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);  // all but "Ignore Raycast"

    Physics();
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    static Physics& Current();
    // The current instance, or none when the runtime has no physics.
    static Physics* Find();

    static void SetLayerName(int layer, std::string name);
    static void SetLayerNames(const std::vector<std::string>& names);
    // Without a physics system these read the built-in names.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static uint32_t GetMask(std::initializer_list<std::string_view> layerNames);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    static glm::vec3 Gravity();
    static void SetGravity(const glm::vec3& gravity);
    // Queries and character moves push moved transforms into the world first (on by default).
    static void SetAutoSyncTransforms(bool on);
    static void SyncTransforms();

    // Colliders touching or inside the sphere, ordered by instance id. Returns how many.
    static int OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                             std::vector<Collider*>& results, bool includeTriggers = true);
    // The nearest hit within maxDistance. A ray starting inside a shape does not hit that shape.
    static bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit* hit = nullptr,
                        bool includeTriggers = true);
    // Every collider on the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                              bool includeTriggers = true);
    // The 2D collider containing the point with the lowest world z (earliest enabled on a tie).
    static Collider2D* OverlapPoint2D(const glm::vec2& point, uint32_t layerMask);
    static std::vector<Collider2D*> OverlapPoint2DAll(const glm::vec2& point, uint32_t layerMask);

    void FixedStep(float dt) override;

private:
    friend class CharacterMotion;
    friend class Collider;
    friend class Collider2D;
    friend class Rigidbody;

    void Register(Collider& c);
    void Unregister(Collider& c);
    void AddRigidbody(Rigidbody& rb);
    void RemoveRigidbody(Rigidbody& rb);
    void Register2D(Collider2D& c);
    void Unregister2D(Collider2D& c);

    void AdoptExisting();
    // Builds the collider's proxy and puts it in the world; a resting one that still fits serves.
    void Attach(Collider& c, std::unique_ptr<ColliderProxy> resting = nullptr);
    // Takes the proxy out of the world and hands it back, for a collider to keep while disabled.
    std::unique_ptr<ColliderProxy> Detach(Collider& c);
    void Rebuild(Collider& c);
    void RebuildAttached(Rigidbody& rb);
    void RebuildUnder(const GameObject& root);
    void PromotePrimary(Rigidbody& rb);
    void Refilter(int layerA, int layerB);
    void PrepareQuery();
    void SyncAll();
    void SyncRigidbody(Rigidbody& rb);
    void SyncCollider(Collider& c);
    void WriteBack();
    void FireTriggers();
    PhysicsWorld& world() { return *world_; }

    PhysicsLayers layers_;
    std::unique_ptr<PhysicsWorld> world_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> rigidbodies_;
    std::vector<Collider2D*> colliders2D_;
    TriggerTracker triggers_;
    bool autoSync_ = true;
};

}  // namespace engine
