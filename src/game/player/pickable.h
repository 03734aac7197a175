#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/shared/poolable_object.h"

class Resource;

// A pooled item that shows a gain or a payment of one resource; the counts themselves live in
// the Resource. Gains are thrown up, tumble, then home onto the player and add their amount
// there; payments fly from the player to a receiver and raise OnDelivery when they land.
//
// Receivers listen through PickableLandings, which ties the handler to the receiver's life. An
// item given back to the pool before it lands drops its listeners and never lands.
class Pickable final : public PoolableObject {
public:
    static constexpr const char* TEMPLATE_PREFIX = "Pickable";
    static constexpr float HOMING_DELAY = 0.65f;
    static constexpr float ARRIVAL_DISTANCE = 0.05f;
    static constexpr float DEFAULT_MOVE_SPEED = 9.0f;
    static constexpr float PAY_FLIGHT_TIME = 0.75f;
    static constexpr float PAY_SINK_TIME = 0.4f;
    static constexpr float PAY_SINK_DEPTH = 2.0f;
    static constexpr float SOUND_THROTTLE = 0.02f;

    engine::Event<Pickable&, int32_t> OnDelivery;
    glm::vec3 stackRotation{0.0f};
    ::Resource* Resource = nullptr;
    engine::Ref<engine::Rigidbody> rb;
    float RotationMultiplier = 1.0f;
    float ForceMultiplier = 1.0f;
    float UpwardForceMultiplier = 1.0f;
    float MoveSpeed = DEFAULT_MOVE_SPEED;
    static inline float pickUpSoundThrottle = 0.0f;
    static inline float deliverSoundThrottle = 0.0f;

    static void Describe(engine::Fields<Pickable>& f);

    // "Pickable" + the resource's name: the pool template of its items.
    static std::string TemplateName(const ::Resource& resource);
    // An item from the game pool by template name; nullptr (logged) without a pool or template.
    static Pickable* Spawn(const std::string& templateName);
    static Pickable* Spawn(const ::Resource& resource) { return Spawn(TemplateName(resource)); }

    // Whether a gain's amount is sent to Resource when the item sets off, or was already.
    enum class Gain { Send, AlreadySent };

    void AnimateUp(const glm::vec3& startPos);
    // A gain: sent to Resource (stored with its count from now on), thrown up, then homes onto
    // the player and lands there. AlreadySent: the caller sent and stored it with its own write.
    void AnimateToPlayer(const glm::vec3& startPos, int32_t amount, Gain gain = Gain::Send);
    // A gain taken from a saved store: the store's save (saveSource) and the player's new stored
    // count go in one write, so a kill while the item flies loses nothing and doubles nothing.
    void HandToPlayer(const glm::vec3& startPos, int32_t amount, const std::function<void()>& saveSource);
    // Thrown up, then homes onto endPos and raises OnDelivery there (the carrier's flights).
    void AnimateToTarget(const glm::vec3& startPos, engine::Transform& endPos, int32_t amount);
    // A payment: flies from the player to endPos (2 units above the receiver), sinks into it and
    // raises OnDelivery.
    void AnimateFromPlayer(const glm::vec3& startPos, const glm::vec3& endPos, int32_t amount);

    engine::Routine MoveToTarget(engine::Ref<engine::Transform> target, float delay, int32_t amount);
    engine::Routine MoveToPlayerCoroutine(engine::Ref<engine::Transform> target, float delay, int32_t amount);

    void OnPickedUp(int32_t amount);
    void OnDelivered(int32_t amount);

    // Off: a kinematic body without a live collider, which costs the physics nothing; homing and
    // stacked items need no contacts, and hundreds of them together would otherwise pair up.
    void SetSimulated(bool simulated);

    void OnDespawned() override;

protected:
    void Awake() override;

private:
    // Tumbles for delay seconds, then homes onto the target until within ARRIVAL_DISTANCE or
    // until the target is gone.
    engine::Routine Home(engine::Ref<engine::Transform> target, float delay);
    void StopMotion();
    void ReturnToPool();

    engine::Ref<engine::Collider> _collider;
    // Sent to Resource and not landed yet.
    int32_t _carried = 0;
};
