/*
 * Keeps a model's visible child in step with the saved selection. Awake finds the skin record and
 * subscribes to its changes; Start and later change events then go through RefreshSkin, which
 * checks the index and hands it to Select.
 */
#include "game/dialogs/skin_preview_active_inactive.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

// There is one slot, so content has no slot to choose.
void SkinPreview_ActiveInactive::Describe(engine::Fields<SkinPreview_ActiveInactive>&) {}

void SkinPreview_ActiveInactive::Awake() {
    skin = &Storage::FindSkinByType(skinType);
    _selectedChanged = skin->OnSelectedSkinChanged.Subscribe([this] { OnSelectedSkinChanged(); });
}

void SkinPreview_ActiveInactive::RefreshSkin() {
    if (!skin) return;
    int32_t index = skin->Selected();
    if (index < 0 || index >= Skin::SKIN_COUNT) {
        engine::Log::Warning("Saved helmet {} is not one of the {}; showing the first", index,
                             Skin::SKIN_COUNT);
        // Only the display falls back to the first helmet; the saved selection is not rewritten.
        index = 0;
    }
    Select(index);
}

void SkinPreview_ActiveInactive::Select(int index) {
    const auto& children = transform().Children();
    for (size_t i = 0; i < children.size(); ++i) children[i]->gameObject().SetActive(int(i) == index);
}
