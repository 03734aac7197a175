/*
 * Flies pooled items that stand for an amount of a resource and books the amount at the end of the
 * flight. Gains and carrier flights start with a physics throw, then a routine takes over and
 * homes onto a target; payments follow a tween sequence instead. Each ending stops the motion and
 * gives the item back to the pool, where OnDespawned clears what the next user must not inherit.
 * The amount of a gain is kept in _carried from take-off to landing, so an early return can still
 * land it.
 */
#include "game/player/pickable.h"

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tweens.h"
#include "game/player/player_controller.h"
#include "game/services/audio_manager.h"
#include "game/services/vibration_mgr.h"
#include "game/shared/content_warning.h"
#include "game/shared/game_pool.h"
#include "game/shared/resource.h"

namespace {
constexpr float kSoundVolume = 0.3f;
constexpr float kSoundPitch = 0.35f;
constexpr float kPaymentSpin = 3.0f;

glm::vec3 RandomUnitVector() {
    // A draw too close to the centre has no usable direction, and dividing by its length would
    // blow up, so straight up stands in for it.
    const glm::vec3 v = engine::Random::InsideUnitSphere();
    const float length = glm::length(v);
    return length > 1e-4f ? v / length : glm::vec3(0.0f, 1.0f, 0.0f);
}

// One shared throttle per kind of sound, so a burst of items plays a handful of sounds.
void PlayThrottled(float& throttle) {
    // A sound at 5.00 s moves the throttle to 5.02 s, so a second item at 5.01 s stays silent. The
    // throttle is in game time and shared by all items through the caller's static.
    const float now = engine::Time::time();
    if (now <= throttle) return;
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play(FxType::PICK_UP, FxPlayMode::FRAME, kSoundVolume, kSoundPitch);
    throttle = now + Pickable::SOUND_THROTTLE;
}
}  // namespace

void Pickable::Describe(engine::Fields<Pickable>& f) {
    f.Inherit<PoolableObject>();
    f.Field("stackRotation", &Pickable::stackRotation);
    f.Field("Resource", &Pickable::Resource);
    f.Field("rb", &Pickable::rb);
    f.Field("RotationMultiplier", &Pickable::RotationMultiplier);
    f.Field("ForceMultiplier", &Pickable::ForceMultiplier);
    f.Field("UpwardForceMultiplier", &Pickable::UpwardForceMultiplier);
    f.Field("MoveSpeed", &Pickable::MoveSpeed);
    f.Event("OnDelivery", &Pickable::OnDelivery);
}

std::string Pickable::TemplateName(const ::Resource& resource) {
    return TEMPLATE_PREFIX + resource.Name;
}

Pickable* Pickable::Spawn(const std::string& templateName) {
    GamePool* pool = GamePool::Instance();
    if (!pool) return nullptr;
    engine::GameObject* gob = pool->Spawn(templateName);
    Pickable* item = gob ? gob->GetComponent<Pickable>() : nullptr;
    // The object has already been taken from the pool, so it is handed back here rather than left
    // active with no one holding it.
    if (gob && !item) {
        engine::Log::Warning("Template {} carries no Pickable", templateName);
        pool->Despawn(gob);
    }
    return item;
}

void Pickable::Awake() {
    if (!rb) rb = GetComponent<engine::Rigidbody>();
    _collider = GetComponent<engine::Collider>();
    if (!Resource) ContentWarning(gameObject(), "Pickable", "no Resource; its gains add nothing");
}

void Pickable::AnimateUp(const glm::vec3& startPos) {
    transform().SetPosition(startPos);
    // Must come before the forces: homing leaves a reused item kinematic, and a kinematic body
    // does not react to them.
    SetSimulated(true);
    engine::Rigidbody* body = rb.Get();
    if (!body) return;
    const float upward = UpwardForceMultiplier * float(engine::Random::Range(3, 5));
    body->AddForce({RandomUnitVector().x * ForceMultiplier, upward, RandomUnitVector().z * ForceMultiplier},
                   engine::ForceMode::Impulse);
    body->AddTorque(RandomUnitVector() * RotationMultiplier, engine::ForceMode::Force);
}

void Pickable::AnimateToPlayer(const glm::vec3& startPos, int32_t amount, Gain gain) {
    // Sent at take-off, not on arrival; OnPickedUp or OnDespawned later matches it with one Land
    // of the same amount.
    if (Resource && gain == Gain::Send) Resource->Send(amount);
    _carried = amount;
    AnimateUp(startPos);
    PlayerController* player = PlayerController::Instance();
    // Without a player the reference is empty; Home then ends right after the delay and the gain
    // still lands.
    engine::Ref<engine::Transform> target(player ? &player->transform() : nullptr);
    StartRoutine(MoveToPlayerCoroutine(target, HOMING_DELAY, amount));
}

void Pickable::HandToPlayer(const glm::vec3& startPos, int32_t amount,
                            const std::function<void()>& saveSource) {
    // The group lives until the function returns, so it spans the Send inside AnimateToPlayer, the
    // source's save and the resource's save.
    engine::Prefs::Group save;
    AnimateToPlayer(startPos, amount);
    saveSource();
    if (Resource) Resource->Save();
}

void Pickable::AnimateToTarget(const glm::vec3& startPos, engine::Transform& endPos, int32_t amount) {
    AnimateUp(startPos);
    StartRoutine(MoveToTarget(engine::Ref<engine::Transform>(&endPos), HOMING_DELAY, amount));
}

void Pickable::AnimateFromPlayer(const glm::vec3& startPos, const glm::vec3& endPos, int32_t amount) {
    transform().SetPosition(startPos);
    SetSimulated(true);
    if (engine::Rigidbody* body = rb.Get())
        body->AddTorque(RandomUnitVector() * RotationMultiplier * kPaymentSpin, engine::ForceMode::Force);
    engine::Sequence flight = engine::Tweens::Sequence(this);
    flight.Append(engine::Tweens::Move(transform(), endPos, PAY_FLIGHT_TIME));
    // Appended, so the sinking starts when the flight ends; delivery comes after 0.75 + 0.4 = 1.15
    // seconds.
    flight.Append(
        engine::Tweens::Move(transform(), endPos - glm::vec3(0.0f, PAY_SINK_DEPTH, 0.0f), PAY_SINK_TIME));
    // The sequence dies with its owner, and a pooled item has its tweens killed, so this never
    // lands on a copy already handed out again.
    flight.OnComplete([this, amount] { OnDelivered(amount); });
}

engine::Routine Pickable::Home(engine::Ref<engine::Transform> target, float delay) {
    co_await engine::WaitForSeconds{delay};
    // From here the position is set by hand each frame; a live body would be pulled away by
    // gravity and contacts in between.
    SetSimulated(false);
    for (;;) {
        // Looked up again on every pass, because the target can disappear while the routine waits
        // for the next frame.
        const engine::Transform* to = target.Get();
        if (!to) break;  // the receiver is gone; the item ends where it is
        const glm::vec3 goal = to->Position();
        const glm::vec3 here = transform().Position();
        const float distance = glm::distance(here, goal);
        // Also keeps the division by distance further down away from zero.
        if (distance <= ARRIVAL_DISTANCE) break;
        const float step = MoveSpeed * engine::Time::deltaTime();
        // Reaching the target's spot counts at once: a target walking more than the arrival
        // distance per frame would otherwise never be caught.
        if (step >= distance - ARRIVAL_DISTANCE) {
            transform().SetPosition(goal);
            break;
        }
        // Moves a fixed length, not a fixed share: at speed 9 a frame of 0.02 s gives a step of
        // 0.18, which is 18% of the way at distance 1. From distance 0.2 the same step exceeds the
        // remaining 0.15 and the item snaps to the goal above.
        transform().SetPosition(here + (goal - here) * (step / distance));
        co_await engine::NextFrame{};
    }
}

engine::Routine Pickable::MoveToPlayerCoroutine(engine::Ref<engine::Transform> target, float delay,
                                                int32_t amount) {
    // The landing waits for Home to finish. Giving the item back earlier stops this routine, and
    // OnDespawned lands the amount in its place.
    co_await Home(target, delay);
    // A gain is never lost, even when the player went away meanwhile.
    OnPickedUp(amount);
}

engine::Routine Pickable::MoveToTarget(engine::Ref<engine::Transform> target, float delay, int32_t amount) {
    co_await Home(target, delay);
    // Whatever the item carries is booked even if the receiver moved out of existence.
    OnDelivery.Raise(*this, amount);
    // Only after the event: going back to the pool clears OnDelivery, so listeners have to be told
    // first.
    StopMotion();
    ReturnToPool();
}

void Pickable::OnPickedUp(int32_t amount) {
    if (Resource) Resource->Land(amount);
    // Cleared before ReturnToPool, or OnDespawned would land the same amount a second time.
    _carried = 0;
    PlayThrottled(pickUpSoundThrottle);
    StopMotion();
    // A caller may have changed the speed for this flight; the pooled copy must not keep it for
    // the next one.
    MoveSpeed = DEFAULT_MOVE_SPEED;
    ReturnToPool();
    VibrationMgr::VibrateTransientMediumThrottle();
}

void Pickable::OnDelivered(int32_t amount) {
    PlayThrottled(deliverSoundThrottle);
    // Stopped before the listeners run, so they are handed an item at rest, still outside the
    // pool.
    StopMotion();
    OnDelivery.Raise(*this, amount);
    ReturnToPool();
}

void Pickable::OnDespawned() {
    // Whoever waited for this flight will not hear of it: the copy may be handed out again.
    OnDelivery.Clear();
    // A gain is never lost: one handed back before it arrived lands where it is.
    if (Resource && _carried > 0) Resource->Land(_carried);
    // Zeroed once landed, so another call adds nothing.
    _carried = 0;
    // A homing routine left running would go on moving the copy and book its old amount during
    // someone else's flight.
    StopAllRoutines();
    StopMotion();
}

void Pickable::StopMotion() {
    // The moves belong to the transform and the payment sequence to this component, so both owners
    // have to be cleared.
    engine::Tweens::Kill(transform());
    engine::Tweens::Kill(this);
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
}

void Pickable::ReturnToPool() {
    if (GamePool* pool = GamePool::Instance())
        pool->Despawn(&gameObject());
    else
        gameObject().SetActive(false);
}

void Pickable::SetSimulated(bool simulated) {
    if (engine::Rigidbody* body = rb.Get()) body->IsKinematic = !simulated;
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(simulated);
}
