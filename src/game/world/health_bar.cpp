#include "game/world/health_bar.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/core/const.h"
#include "game/shared/content_warning.h"
#include "game/world/gmgr.h"
#include "game/world/health.h"

void HealthBar::Describe(engine::Fields<HealthBar>& f) {
    f.Field("Health", &HealthBar::Health);
    f.Field("Foreground", &HealthBar::Foreground);
}

void HealthBar::Awake() {
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    if (_canvasGroup) _canvasGroup->SetAlpha(0);
    if (engine::Image* fg = Foreground.Get())
        if (const auto* colors = Tarvex::Constants::Const::Colors()) fg->SetColor(colors->EnemyHealthbar);
    if (::Health* h = Health.Get())
        _healthChanged = h->HealthChanged.Subscribe([this] { OnHealthChanged(); });
    else
        ContentWarning(gameObject(), "HealthBar", "no Health to show");
}

void HealthBar::Track(const engine::Ref<::Health>& health) {
    Health = health;
    _healthChanged.Reset();
    if (::Health* h = Health.Get())
        _healthChanged = h->HealthChanged.Subscribe([this] { OnHealthChanged(); });
    // Hidden first, so a bar shown at once turns to the camera before it is seen.
    Show(false);
    OnHealthChanged();
}

bool HealthBar::Visible() const {
    return _canvasGroup && _canvasGroup->alpha() > 0 && gameObject().ActiveInHierarchy();
}

void HealthBar::OnHealthChanged() {
    const ::Health* h = Health.Get();
    if (!h) return;
    // A unit without a maximum reads as empty rather than dividing by zero.
    const float f = h->MaxHP() > 0 ? h->CurrentHP() / h->MaxHP() : 0.0f;
    if (engine::Image* fg = Foreground.Get()) fg->FillAmount = f;
    Show(f != 0.0f && f != 1.0f);
}

void HealthBar::Show(bool visible) {
    const bool was = Visible();
    if (_canvasGroup) _canvasGroup->SetAlpha(visible ? 1.0f : 0.0f);
    // Shown after this frame's turn, it must not appear facing the way it was hidden.
    if (visible && !was) FaceCamera();
}

// A hidden bar is not turned.
void HealthBar::Update() {
    if (Visible()) FaceCamera();
}

void HealthBar::FaceCamera() {
    const GMgr* mgr = GMgr::Instance();
    const engine::Camera* cam = mgr ? mgr->MainCamera.Get() : nullptr;
    if (!cam) return;
    const glm::quat camRotation = cam->transform().Rotation();
    engine::Transform& t = transform();
    t.LookAt(t.Position() + camRotation * glm::vec3(0, 0, -1), camRotation * glm::vec3(0, 1, 0));
    t.Rotate(glm::vec3(0, 180, 0));
}
