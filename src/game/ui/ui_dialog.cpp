/*
 * Opens and closes a dialog by scaling it, with the canvas group switching visibility and input;
 * without a tween system both happen at once.
 */
#include "game/ui/ui_dialog.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

void UIDialog::Describe(engine::Fields<UIDialog>& f) {
    f.Op("Show", &UIDialog::Show);
    f.Op("OnExitClicked", &UIDialog::OnExitClicked);
}

void UIDialog::Awake() {
    _transform = GetComponent<engine::RectTransform>();
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = gameObject().AddComponent<engine::CanvasGroup>();
    SetVisible(false);
    transform().SetLocalScale(glm::vec3(0.0f));
}

void UIDialog::SetVisible(bool visible) {
    _canvasGroup->Alpha = visible ? 1.0f : 0.0f;
    _canvasGroup->BlocksRaycasts = visible;
    _canvasGroup->Interactable = visible;
}

void UIDialog::Show() {
    engine::Transform& t = transform();
    // The old tween must go before SetVisible(true), or a close still running could hide the
    // reopened panel when it ends.
    if (engine::Tweens::Find()) engine::Tweens::Kill(t, true);
    t.SetLocalScale(glm::vec3(0.0f));
    SetVisible(true);
    if (!engine::Tweens::Find()) {
        t.SetLocalScale(glm::vec3(1.0f));
        return;
    }
    engine::Tweens::Scale(t, 1.0f, kPopTime).SetEase(engine::Ease::OutBack);
}

void UIDialog::OnExitClicked() {
    engine::Transform& t = transform();
    engine::Ref<UIDialog> self(this);
    if (!engine::Tweens::Find()) {
        t.SetLocalScale(glm::vec3(0.0f));
        SetVisible(false);
        return;
    }
    engine::Tweens::Kill(t, true);
    // The panel is hidden only once the shrink has finished, so it stays visible while closing.
    // The Ref is tested because the dialog may be gone by then.
    engine::Tweens::Scale(t, 0.0f, kPopTime).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (self) self->SetVisible(false);
    });
}
