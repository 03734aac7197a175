#include "game/lab/unlock_camera.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/render/virtual_camera.h"
#include "game/lab/unlockable.h"
#include "game/player/player_controller.h"
#include "game/shared/content_warning.h"

void UnlockCamera::Describe(engine::Fields<UnlockCamera>& f) {
    f.Field("CameraOffset", &UnlockCamera::CameraOffset);
    f.Event("AnimationEndedEvent", &UnlockCamera::AnimationEndedEvent);
}

void UnlockCamera::SingletonAwake() {
    _unlockCamera = GetComponent<engine::VirtualCamera>();
    if (!_unlockCamera)
        ContentWarning(gameObject(), "UnlockCamera", "no VirtualCamera on its object; no fly-over");
    SetPriority(IDLE_PRIORITY);
}

void UnlockCamera::Show(Unlockable& unlockable) {
    const auto& children = unlockable.transform().Children();
    if (children.empty() || !_unlockCamera || !gameObject().ActiveInHierarchy()) {
        if (children.empty())
            ContentWarning(unlockable.gameObject(), "UnlockCamera",
                           "the stage has no child to fly to; it opens at once");
        unlockable.Show();
        AnimationEndedEvent.Raise();
        return;
    }
    // A reveal cut short by a new one still hands the player back first.
    if (_showing) StopRoutine(_reveal);
    transform().SetPosition(children.front()->Position() + CameraOffset);
    SetPriority(SHOW_PRIORITY);
    HoldPlayer(true);
    _showing = true;
    _reveal = StartRoutine(Reveal(engine::Ref<Unlockable>(&unlockable)));
}

engine::Routine UnlockCamera::Reveal(engine::Ref<Unlockable> stage) {
    if (Unlockable* s = stage.Get()) s->Prepare();
    co_await engine::WaitForSeconds{TRAVEL_SECONDS};
    if (Unlockable* s = stage.Get()) s->Show();
    co_await engine::WaitForSeconds{SHOW_SECONDS};
    SetPriority(IDLE_PRIORITY);
    co_await engine::WaitForSeconds{RETURN_SECONDS};
    Finish();
    AnimationEndedEvent.Raise();
}

// A reveal that cannot finish (the rig switched off) must not leave the player frozen.
void UnlockCamera::OnDisable() {
    if (_showing) Finish();
}

void UnlockCamera::Finish() {
    _showing = false;
    SetPriority(IDLE_PRIORITY);
    HoldPlayer(false);
}

void UnlockCamera::SetPriority(int priority) {
    if (_unlockCamera) _unlockCamera->Priority = priority;
}

void UnlockCamera::HoldPlayer(bool hold) {
    PlayerController* player = PlayerController::Instance();
    if (!player) return;
    player->MovementEnabled = !hold;
    if (hold && player->Animator) player->Animator->SetFloat("Velocity", 0);
}
