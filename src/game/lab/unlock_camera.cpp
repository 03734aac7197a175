/*
 * Plays a timed shot over a stage that has just opened. Show places and frames the virtual camera,
 * raises its priority, holds the player and starts the Reveal routine, which shows the stage,
 * gives the shot back and ends in Finish. _showing marks the time the player is held, so OnDisable
 * knows whether there is a hold to release. AnimationEndedEvent follows a completed routine, or
 * comes at once when Show cannot fly.
 */
#include "game/lab/unlock_camera.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/world_label_cover.h"
#include "game/economy/deliverable.h"
#include "game/lab/unlockable.h"
#include "game/player/player_controller.h"
#include "game/shared/content_warning.h"
#include "game/shared/ortho_shot.h"

void UnlockCamera::Describe(engine::Fields<UnlockCamera>& f) {
    f.Field("CameraOffset", &UnlockCamera::CameraOffset);
    f.Field("ScreenMargin", &UnlockCamera::ScreenMargin);
    f.Event("AnimationEndedEvent", &UnlockCamera::AnimationEndedEvent);
}

void UnlockCamera::SingletonAwake() {
    _unlockCamera = GetComponent<engine::VirtualCamera>();
    if (!_unlockCamera)
        ContentWarning(gameObject(), "UnlockCamera", "no VirtualCamera on its object; no fly-over");
    else
        _closestSize = _unlockCamera->OrthographicSize;
    SetPriority(IDLE_PRIORITY);
}

void UnlockCamera::Show(Unlockable& unlockable) {
    const auto& children = unlockable.transform().Children();
    // The shot needs a child to aim at, a virtual camera and an active rig. Lacking one of them,
    // the stage opens within this call and the event lets the lab resume.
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
    // This placement stands when Frame returns early, for example under a perspective camera or
    // with no points to show.
    transform().SetPosition(children.front()->Position() + CameraOffset);
    Frame(unlockable);
    SetPriority(SHOW_PRIORITY);
    HoldPlayer(true);
    _showing = true;
    _reveal = StartRoutine(Reveal(engine::Ref<Unlockable>(&unlockable)));
}

namespace {
void AddBox(const engine::MeshRenderer& mesh, std::vector<glm::vec3>& out) {
    // The three low bits of the corner number pick the signs: corner 5 is binary 101, giving +x,
    // -y, +z.
    const glm::vec3 half = mesh.Size * 0.5f;
    for (int corner = 0; corner < 8; ++corner)
        out.push_back(mesh.transform().TransformPoint(
            {corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y, corner & 4 ? half.z : -half.z}));
}

void AddShapes(const engine::GameObject& root, std::vector<glm::vec3>& out) {
    if (!root.ActiveInHierarchy()) return;
    for (const engine::MeshRenderer* mesh : root.GetComponentsInChildren<engine::MeshRenderer>())
        if (mesh->Enabled()) AddBox(*mesh, out);
    for (const engine::RectTransform* rect : root.GetComponentsInChildren<engine::RectTransform>()) {
        const engine::Canvas* canvas = rect->GetCanvas();
        // Only world-space canvases have corners that belong in the shot; a screen-space one has
        // no place in the world.
        if (!canvas || canvas->Mode != engine::CanvasMode::WorldSpace) continue;
        glm::vec3 corners[4];
        rect->WorldCorners(corners);
        out.insert(out.end(), corners, corners + 4);
    }
}
}  // namespace

std::vector<glm::vec3> UnlockCamera::RevealPoints(const Unlockable& stage) {
    std::vector<glm::vec3> points;
    for (const Deliverable* site : stage.gameObject().GetComponentsInChildren<Deliverable>())
        AddShapes(site->gameObject(), points);
    if (const engine::Transform* grows = stage.AnimatedTransform.Get())
        AddShapes(grows->gameObject(), points);
    return points;
}

// Orthographic shots only: the main camera's lens is the one the rig hands the shot to.
void UnlockCamera::Frame(const Unlockable& stage) {
    const engine::Camera* main = engine::Camera::Main();
    const std::vector<glm::vec3> points = RevealPoints(stage);
    if (!main || !main->Orthographic || points.empty()) return;
    // An earlier reveal may have zoomed out, so the lens goes back to its starting size before
    // framing; otherwise one wide shot would become the minimum for the next.
    _unlockCamera->OrthographicSize = _closestSize;
    const glm::vec2 screen{float(engine::Screen::width()), float(engine::Screen::height())};
    engine::UiRect area = engine::WorldLabelCover::LargestClearRect({{0.0f, 0.0f}, screen});
    // The margin comes from the width on all four sides: at 1000 pixels wide, 0.04 takes 40 pixels
    // off the top and bottom too.
    const float margin = ScreenMargin * screen.x;
    area.min += margin;
    area.max -= margin;
    const OrthoShot shot = OrthoShot::Framing(points, transform().Rotation(), CameraOffset, area, screen,
                                              _unlockCamera->EffectiveOrthographicSize());
    transform().SetPosition(shot.position);
    _unlockCamera->OrthographicSize = shot.size;
}

// The stage is held by reference and looked up again after the wait, so one destroyed in the
// meantime is skipped while the timing and the release of the player go on.
engine::Routine UnlockCamera::Reveal(engine::Ref<Unlockable> stage) {
    if (Unlockable* s = stage.Get()) s->Prepare();
    co_await engine::WaitForSeconds{TRAVEL_SECONDS};
    if (Unlockable* s = stage.Get()) s->Show();
    co_await engine::WaitForSeconds{SHOW_SECONDS};
    // Priority drops before the last wait, so the rig has RETURN_SECONDS to travel back while the
    // player is still held.
    SetPriority(IDLE_PRIORITY);
    co_await engine::WaitForSeconds{RETURN_SECONDS};
    // Finish comes before the event, so listeners find the player free and IsShowing false.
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
    // Velocity is zeroed only when the hold begins; on release its value is left to other code.
    if (hold && player->Animator) player->Animator->SetFloat("Velocity", 0);
}
