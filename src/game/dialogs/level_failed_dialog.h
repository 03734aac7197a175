#pragma once

#include "engine/core/type_registry.h"
#include "game/dialogs/base_dialog.h"

// Shown for a lost wave; continue covers the screen, closes the dialog behind the cover and
// uncovers the screen again.
class LevelFailedDialog final : public BaseDialog {
public:
    static constexpr float kHideAt = 0.4f;
    static constexpr float kUncoverAt = 1.0f;

    static void Describe(engine::Fields<LevelFailedDialog>& f);
    static LevelFailedDialog* Open();

    void Initialize() {}
    void ContinueClicked();

private:
    bool _continued = false;
};
