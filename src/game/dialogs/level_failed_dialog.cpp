#include "game/dialogs/level_failed_dialog.h"

#include "engine/tween/tweens.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/ui/screen_load_transition.h"

void LevelFailedDialog::Describe(engine::Fields<LevelFailedDialog>& f) {
    f.Inherit<BaseDialog>();
    f.Op("ContinueClicked", &LevelFailedDialog::ContinueClicked);
}

LevelFailedDialog* LevelFailedDialog::Open() {
    return DialogMgr::Open<LevelFailedDialog>();
}

void LevelFailedDialog::ContinueClicked() {
    if (_continued) return;
    _continued = true;
    if (ScreenLoadTransition* cover = ScreenLoadTransition::Instance()) cover->Show();
    OwnedSequence().AppendInterval(kHideAt).AppendCallback([this] { Hide(false); });
    // Owned by the manager: the dialog is gone when the screen uncovers.
    if (DialogMgr* mgr = DialogMgr::Instance())
        engine::Tweens::Sequence(mgr).AppendInterval(kUncoverAt).AppendCallback([] {
            if (ScreenLoadTransition* cover = ScreenLoadTransition::Instance()) cover->Hide();
        });
}
