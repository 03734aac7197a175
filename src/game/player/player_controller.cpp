/*
 * Turns touch input into walking and fighting. While the finger drags, Walk moves and turns the
 * character; on release, CheckAttack looks for something in reach and either starts a swing or
 * goes back to the Move animation. OnSwingEnd calls CheckAttack again, so swings repeat until
 * nothing is in reach or a new touch breaks them off. FindInReach leaves its hits in results,
 * which FaceNearest reads right after.
 */
#include "game/player/player_controller.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/character_motion.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/joystick.h"
#include "game/core/core_events.h"
#include "game/core/game_layers.h"
#include "game/player/hit_target.h"
#include "game/player/weapon.h"
#include "game/services/audio_manager.h"
#include "game/services/vibration_mgr.h"
#include "game/ui/controls.h"

void PlayerController::Describe(engine::Fields<PlayerController>& f) {
    f.Field("joystick", &PlayerController::joystick);
    f.Field("MovementEnabled", &PlayerController::MovementEnabled);
    f.Field("RotationSpeed", &PlayerController::RotationSpeed);
    f.Field("WeaponCollider", &PlayerController::WeaponCollider);
    f.Field("SwingPS", &PlayerController::SwingPS);
    f.Field("MovementSpeed", &PlayerController::MovementSpeed);
    f.Field("MovementSpeedMultiplier", &PlayerController::MovementSpeedMultiplier);
    f.Field("AttackSpeedMultiplier", &PlayerController::AttackSpeedMultiplier);
    f.Field("Weapon", &PlayerController::Weapon);
    f.Op("OnSwingStart", &PlayerController::OnSwingStart);
    f.Op("OnSwingEnd", &PlayerController::OnSwingEnd);
    f.Event("OnSwingEnded", &PlayerController::OnSwingEnded);
}

void PlayerController::SingletonAwake() {
    controller = GetComponent<engine::CharacterMotion>();
    Animator = GetComponent<engine::Animator>();
    state = PlayerState::Moving;
    // The reach test needs the layers named, whoever set up physics.
    GameLayers::Install();
    damagableMask = engine::Physics::GetMask({"Damagable", "EnemyUnit"});
    results.reserve(REACH_RESULTS);
    // Taken before any movement, since ResetState brings the character back to exactly this place.
    _startPosition = transform().Position();
    _startRotation = transform().Rotation();
    _nextWorld = CoreEvents::OnNextWorldLoaded.Subscribe([this] { ResetState(); });
}

void PlayerController::Start() {
    // The joystick lives in the interface, which a character template cannot point at.
    if (!joystick) joystick = gameObject().GetScene().FindObjectOfType<engine::Joystick>(true);
}

void PlayerController::Update() {
    if (!MovementEnabled) return;
    const Controls* controls = Controls::Instance();
    if (!controls) return;
    // A new touch can cut a swing short, so the weapon collider and the swing effect are switched
    // off here without waiting for OnSwingEnd.
    if (controls->TouchDown) {
        state = PlayerState::Moving;
        Play("Move");
        SetSwingActive(false);
        IsStanding = false;
    }
    if (controls->IsDragging) Walk();
    if (controls->TouchUp) {
        if (Animator) Animator->SetFloat("Velocity", 0);
        IsStanding = true;
        CheckAttack();
    } else if (IsStanding && state == PlayerState::Moving && FindInReach()) {
        // A tree regrowing beside him never touches him, so a standing character looks himself.
        Attack();
    }
}

void PlayerController::Walk() {
    const engine::Joystick* stick = joystick.Get();
    const glm::vec2 d = stick ? stick->Direction() : glm::vec2(0.0f);
    const float length = glm::length(d);
    // The stick gives a direction, not a speed: half deflection walks as fast as full, and
    // anything up to the dead zone gives no speed.
    const float k = length > DEAD_ZONE ? 1.0f : 0.0f;
    if (Animator) Animator->SetFloat("Velocity", k * MovementSpeedMultiplier);
    const glm::vec2 n = length > 0 ? d / length : glm::vec2(0.0f);
    // The stick's up is the world's +Z.
    if (controller)
        controller->SimpleMove(glm::vec3(n.x, 0, n.y) * (k * MovementSpeed * MovementSpeedMultiplier));
    // The test is for zero, not for the dead zone, so a deflection of 0.05 still turns the
    // character on the spot.
    if (length <= 0) return;
    // The x component goes first because the angle is counted from +Z: stick right gives atan2(1,
    // 0), a quarter turn that faces +X.
    const glm::quat look = glm::angleAxis(std::atan2(n.x, n.y), glm::vec3(0, 1, 0));
    // At RotationSpeed 5 a frame of 0.02 s turns a tenth of the remaining angle; the clamp stops a
    // long frame from turning past the goal.
    const float t = std::clamp(RotationSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
    transform().SetRotation(glm::slerp(transform().Rotation(), look, t));
}

bool PlayerController::FindInReach() {
    const int found =
        engine::Physics::OverlapSphere(transform().Position(), REACH_RADIUS, damagableMask, results);
    // Cuts the list to five, so FaceNearest compares no more than that, while the answer below
    // still rests on the full count.
    if (int(results.size()) > REACH_RESULTS) results.resize(REACH_RESULTS);
    return found > 0;
}

void PlayerController::CheckAttack() {
    if (FindInReach()) return Attack();
    state = PlayerState::Moving;
    Play("Move");
}

void PlayerController::Attack() {
    state = PlayerState::Attacking;
    // Relies on results filled by a FindInReach just before, as both callers do. They are raw
    // pointers, so they should not be used in a later frame.
    FaceNearest();
    Play("Attack");
    if (Animator) Animator->SetFloat("AttackSpeedMult", AttackSpeedMultiplier);
}

// The blow lands whichever way the character faces; turning to the target is for the eye.
void PlayerController::FaceNearest() {
    const glm::vec3 here = transform().Position();
    const engine::Collider* nearest = nullptr;
    float best = 0;
    for (const engine::Collider* c : results) {
        const glm::vec3 d = c->transform().Position() - here;
        // Height is left out, because the character turns only about the vertical axis; the
        // squared distance is enough for comparing.
        const float distance = d.x * d.x + d.z * d.z;
        if (!nearest || distance < best) nearest = c, best = distance;
    }
    // A target within about a thousandth of a unit gives no direction to turn to, so the present
    // facing is kept.
    if (!nearest || best < 1e-6f) return;
    const glm::vec3 d = nearest->transform().Position() - here;
    transform().SetRotation(glm::angleAxis(std::atan2(d.x, d.z), glm::vec3(0, 1, 0)));
}

void PlayerController::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& g = other.gameObject();
    if (!g.CompareTag("EnemyUnit") && !g.GetComponent<HitTarget>()) return;
    // A standing, idle character starts fighting when something walks into it.
    if (IsStanding && state != PlayerState::Attacking) CheckAttack();
}

void PlayerController::OnSwingStart() {
    // The collider goes live before the event is raised, so objects released by it for their next
    // hit meet an active weapon.
    SetSwingActive(true);
    OnSwingEnded.Raise();
}

void PlayerController::OnSwingEnd() {
    // Comes before CheckAttack, which may begin the next swing at once; its collider then waits
    // for its own OnSwingStart.
    SetSwingActive(false);
    CheckAttack();
    OnSwingEnded.Raise();
}

void PlayerController::SetSwingActive(bool active) {
    if (engine::GameObject* ps = SwingPS.Get()) ps->SetActive(active);
    if (engine::Collider* c = WeaponCollider.Get()) c->SetEnabled(active);
}

void PlayerController::PlayHitSound() {
    // Runs first because it has its own, longer interval: of hits at 1.00 s and 1.05 s both are
    // heard, but only the first vibrates.
    AttackVibrationThrottle();
    if (engine::Time::time() <= pickUpSoundThrottle) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(FxType::HIT, FxPlayMode::FRAME, 1, 1);
    pickUpSoundThrottle = engine::Time::time() + 0.02f;
}

void PlayerController::AttackVibrationThrottle() {
    if (engine::Time::time() <= attackVibrationThrottle) return;
    VibrationMgr::Vibrate(VibrationType::MediumImpact);
    attackVibrationThrottle = engine::Time::time() + 0.1f;
}

void PlayerController::ResetState() {
    // Only the placement is restored; state, IsStanding and the animation carry on as they were.
    transform().SetPosition(_startPosition);
    transform().SetRotation(_startRotation);
}

void PlayerController::Play(const char* animatorState) {
    // An animator without the named state keeps playing what it has.
    if (Animator && Animator->HasState(animatorState)) Animator->Play(animatorState);
}
