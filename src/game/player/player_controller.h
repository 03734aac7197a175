#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "game/core/singleton_behaviour.h"
#include "game/player/player_events.h"

namespace engine {
class Animator;
class CharacterMotion;
class Collider;
class GameObject;
class Joystick;
}  // namespace engine

class Weapon;

enum class PlayerState : int { Moving = 0, Attacking = 1 };

// The character the player steers: walks with the joystick while the finger is down, and once
// it is lifted swings its weapon for as long as something that can be hit is within reach.
class PlayerController final : public SingletonBehaviour<PlayerController> {
public:
    static constexpr float REACH_RADIUS = 1.0f;
    static constexpr int REACH_RESULTS = 5;
    static constexpr float DEAD_ZONE = 0.1f;

    // Raised when a swing starts and when it ends (player_events.h).
    static inline engine::Event<>& OnSwingEnded = PlayerEvents::OnSwingEnded;

    engine::Ref<engine::Joystick> joystick;
    bool MovementEnabled = true;
    float RotationSpeed = 5;
    engine::Ref<engine::Collider> WeaponCollider;
    engine::Ref<engine::GameObject> SwingPS;
    engine::CharacterMotion* controller = nullptr;
    engine::Animator* Animator = nullptr;
    PlayerState state = PlayerState::Moving;
    uint32_t damagableMask = 0;
    std::vector<engine::Collider*> results;
    bool IsStanding = false;
    float MovementSpeed = 1;
    float MovementSpeedMultiplier = 1;
    float AttackSpeedMultiplier = 1;
    engine::Ref<::Weapon> Weapon;
    float pickUpSoundThrottle = 0;
    float attackVibrationThrottle = 0;

    static void Describe(engine::Fields<PlayerController>& f);

    void PlayHitSound();
    void OnSwingStart();
    void OnSwingEnd();
    void CheckAttack();
    void AttackVibrationThrottle();
    // Back where the scene put him, as every world starts.
    void ResetState();

    void OnTriggerEnter(engine::Collider& other) override;

private:
    void SingletonAwake() override;
    void Start() override;
    void Update() override;
    void Walk();
    // Fills `results` with what can be hit within reach; true when there is anything.
    bool FindInReach();
    void Attack();
    void FaceNearest();
    void Play(const char* animatorState);
    void SetSwingActive(bool active);

    engine::Subscription _nextWorld;
    // Where the scene puts the character: every world starts him there.
    glm::vec3 _startPosition{0.0f};
    glm::quat _startRotation{1, 0, 0, 0};
};
