/*
 * Takes the pad through its cycle: hidden below ground at first, it rises on OnBattleRestart, arms
 * when the rise ends, and on a press sinks again while a timed routine starts the wave. isEnabled
 * joins the two halves: Arm sets it, Press clears it, and contacts are ignored while it is false.
 * Where no tween system is found, the restart sets the final heights and arms at once.
 */
#include "game/battle/battle_button.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/character_motion.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "game/battle/battle_effects.h"
#include "game/battle/battlefield.h"
#include "game/player/player_controller.h"
#include "game/services/vibration_mgr.h"

namespace TD {

namespace {
constexpr float CLICK_VOLUME = 0.5f;

void SetHeight(engine::Transform& t, float y) {
    glm::vec3 p = t.Position();
    p.y = y;
    t.SetPosition(p);
}

void SetLocalHeight(engine::Transform& t, float y) {
    glm::vec3 p = t.LocalPosition();
    p.y = y;
    t.SetLocalPosition(p);
}
}  // namespace

void BattleButton::Describe(engine::Fields<BattleButton>& f) {
    f.Field("isEnabled", &BattleButton::isEnabled);
    f.Field("MovingPart", &BattleButton::MovingPart);
    f.Field("PS", &BattleButton::PS);
    f.Op("OnBattleRestart", &BattleButton::OnBattleRestart);
}

void BattleButton::OnEnable() {
    // Only the first enable hides the pad; one switched off and on later keeps the height it had
    // reached.
    if (_placed) return;
    _placed = true;
    SetHeight(transform(), HIDDEN_HEIGHT);
}

void BattleButton::OnTriggerEnter(engine::Collider& other) {
    if (!isEnabled || !other.gameObject().GetComponent<PlayerController>()) return;
    Press();
}

void BattleButton::Press() {
    // Cleared first, so neither another contact nor the routine waiting in Arm can start the same
    // wave twice.
    isEnabled = false;
    engine::GameObject* top = MovingPart.Get();
    if (engine::Tweens::Find()) {
        // The top moves in local space and the pad in world space, on separate transforms, so the
        // tweens do not fight. The top is down after 0.2 s, while the pad waits 1.5 s and is
        // hidden at 2.5 s.
        if (top) engine::Tweens::LocalMoveY(top->transform(), PRESSED_TOP, PRESS_TIME);
        engine::Tweens::MoveY(transform(), HIDDEN_HEIGHT, SINK_TIME).SetDelay(SINK_DELAY);
    } else if (top) {
        SetLocalHeight(top->transform(), PRESSED_TOP);
    }
    // Unscaled, so a faster game clock does not shorten the pause before the wave.
    engine::Ref<BattleButton> self(this);
    // The lambda captures nothing and takes the reference as a parameter: parameters live in the
    // coroutine's frame, while captures would be gone with the temporary lambda once the wait
    // resumes.
    StartRoutine([](engine::Ref<BattleButton> pad) -> engine::Routine {
        co_await engine::WaitForSecondsRealtime{START_DELAY};
        if (Battlefield* arena = Battlefield::Current()) arena->StartWave();
    }(self));
    BattleEffects::Sound(FxType::BATTLE_BUTTON_CLICK, CLICK_VOLUME);
    VibrationMgr::Vibrate(VibrationType::MediumImpact);
    BattleEffects::Play(PS.Get());
}

void BattleButton::OnBattleRestart() {
    engine::GameObject* top = MovingPart.Get();
    if (!engine::Tweens::Find()) {
        SetHeight(transform(), 0.0f);
        if (top) SetLocalHeight(top->transform(), RAISED_TOP);
        Arm();
        return;
    }
    // A restart soon after a press can find the sink still waiting or running; left alive, it
    // would pull the pad down against the rise.
    engine::Tweens::Kill(transform(), false);
    engine::Ref<BattleButton> self(this);
    // The pad arms 2 + 1 = 3 s after the restart, not before it is fully up. The callback holds a
    // Ref, since the pad may be destroyed by then.
    engine::Tweens::MoveY(transform(), 0.0f, RISE_TIME).SetDelay(RISE_DELAY).OnComplete([self] {
        if (BattleButton* pad = self.Get()) pad->Arm();
    });
    if (top) engine::Tweens::LocalMoveY(top->transform(), RAISED_TOP, PRESS_TIME);
}

// Risen under a woodcutter who never left it, the pad would wait for a step he has no reason to
// take: after a beat it starts the wave as if he had just stepped on.
void BattleButton::Arm() {
    isEnabled = true;
    if (!PlayerOnPad()) return;
    StartRoutine([](engine::Ref<BattleButton> pad) -> engine::Routine {
        co_await engine::WaitForSeconds{ARM_CUE};
        // Everything is checked again after the wait: in that half second the pad may have gone,
        // been pressed, or been left by the player.
        if (BattleButton* p = pad.Get(); p && p->isEnabled && p->PlayerOnPad()) p->Press();
    }(engine::Ref<BattleButton>(this)));
}

bool BattleButton::PlayerOnPad() const {
    const PlayerController* player = PlayerController::Instance();
    const engine::Collider* trigger = GetComponent<engine::Collider>();
    if (!player || !trigger || !trigger->Enabled()) return false;
    const engine::Bounds b = trigger->bounds();
    const glm::vec3 feet = player->transform().Position();
    const float girth = player->controller ? player->controller->Radius : 0.0f;
    // A flat test that ignores height. With a half-width of 1 and a radius of 0.5, the player
    // counts as on the pad up to 1.5 from its centre along x, and likewise along z.
    return std::abs(feet.x - b.center.x) <= b.extents.x + girth &&
           std::abs(feet.z - b.center.z) <= b.extents.z + girth;
}

}  // namespace TD
