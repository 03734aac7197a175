/*
 * Reacts to three dialog events to keep one dialog on screen at a time. A request goes to
 * ShowDialog when nothing shows or waits, otherwise into dialogQueue; a close destroys the dialog
 * and hands the screen to the next one that still exists. currentDialog, AreThereActiveDialogs and
 * the queue are the state shared along that path. CurrentCanvas has to be set before a dialog can
 * be created, since copies are placed under it.
 */
#include "game/dialogs/dialog_mgr.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/dialogs/dialog_background.h"
#include "game/dialogs/dialogs_events.h"

void DialogMgr::Describe(engine::Fields<DialogMgr>& f) {
    f.Field("CurrentCanvas", &DialogMgr::CurrentCanvas);
    f.Field("currentGraphicRaycaster", &DialogMgr::currentGraphicRaycaster);
    f.Field("dialogBackground", &DialogMgr::dialogBackground);
}

void DialogMgr::SingletonAwake() {
    _showRequested =
        DialogsEvents::ShowRequested.Subscribe([this](BaseDialog& d) { DialogShowRequested(d); });
    _closed = DialogsEvents::Closed.Subscribe([this](BaseDialog& d) { OnDialogClosed(d); });
    _backgroundClicked = DialogsEvents::BackgroundClicked.Subscribe([this] { OnDialogBackgroundClicked(); });
}

engine::GameObject* DialogMgr::Instantiate(const engine::TemplateRef& prefab) {
    engine::Canvas* canvas = CurrentCanvas.Get();
    if (!prefab || !canvas) {
        // When both are absent, the missing canvas is the one reported.
        engine::Log::Error("DialogMgr: {}", !canvas
                                                ? "no canvas to place the dialog on"
                                                : "the constants asset lists no template for this dialog");
        return nullptr;
    }
    engine::GameObject* copy = prefab.Instantiate(&canvas->transform(), false);
    if (!copy) return nullptr;
    copy->transform().SetLocalScale(glm::vec3(1.0f));
    copy->transform().SetLocalPosition(glm::vec3(0.0f));
    return copy;
}

void DialogMgr::DialogShowRequested(BaseDialog& dialog) {
    if (!AreThereActiveDialogs && dialogQueue.empty())
        ShowDialog(dialog);
    else
        dialogQueue.emplace_back(&dialog);
}

void DialogMgr::ShowDialog(BaseDialog& dialog) {
    // The flag goes up before any call into the dialog, so a request that arrives during those
    // calls is queued instead of being shown on top.
    AreThereActiveDialogs = true;
    if (engine::Behaviour* raycaster = currentGraphicRaycaster.Get()) raycaster->SetEnabled(true);
    if (DialogBackground* bg = dialogBackground.Get()) {
        if (dialog.ShowDialogBackground())
            bg->FadeIn(kBackgroundFadeTime);
        else
            bg->FadeOut(kBackgroundFadeTime);
    }
    currentDialog = &dialog;
    dialog.OnBeforeActivation();
    dialog.gameObject().SetActive(true);
    if (auto* rect = dialog.GetComponent<engine::RectTransform>()) {
        // Covers its anchor rectangle exactly: the whole canvas with stretched anchors.
        rect->SizeDelta = {0.0f, 0.0f};
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    dialog.DialogMgrShow();
}

void DialogMgr::OnDialogClosed(BaseDialog& dialog) {
    engine::GameObject& g = dialog.gameObject();
    g.SetActive(false);
    g.transform().SetParent(nullptr);
    engine::Destroy(&g);
    // A waiting dialog closed by ClearQueue shows nothing and leaves the one on screen alone.
    if (_clearing || currentDialog.Get() != &dialog) return;
    currentDialog = {};
    // Entries whose dialog is gone or already being destroyed are dropped, and the first live one
    // takes over. Returning from here skips the fade-out below, so the dimmer does not blink
    // between two dialogs.
    while (!dialogQueue.empty()) {
        BaseDialog* next = dialogQueue.front().Get();
        dialogQueue.pop_front();
        if (next && !next->gameObject().IsDestroying()) return ShowDialog(*next);
    }
    AreThereActiveDialogs = false;
    if (DialogBackground* bg = dialogBackground.Get()) bg->FadeOut(kBackgroundFadeTime);
}

void DialogMgr::OnDialogBackgroundClicked() {
    if (BaseDialog* dialog = currentDialog.Get()) dialog->OnDialogBackgroundClicked();
}

void DialogMgr::HideDialogBackground() {
    if (DialogBackground* bg = dialogBackground.Get()) bg->FadeOut(0.0f);
}

void DialogMgr::ClearQueue() {
    // Works on a copy with the member emptied first: closing a dialog leads back into
    // OnDialogClosed, which must find no entry to show while this loop runs.
    std::vector<engine::Ref<BaseDialog>> waiting(dialogQueue.begin(), dialogQueue.end());
    dialogQueue.clear();
    _clearing = true;
    for (const engine::Ref<BaseDialog>& ref : waiting)
        if (BaseDialog* dialog = ref.Get()) dialog->Hide(true);
    _clearing = false;
    // With the queue emptied, the flag depends on the dialog on screen alone; false lets the next
    // request show at once.
    BaseDialog* shown = currentDialog.Get();
    AreThereActiveDialogs = shown && shown->IsActive;
}
