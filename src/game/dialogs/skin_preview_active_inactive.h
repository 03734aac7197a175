#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"
#include "game/core/storage.h"

// Shows the selected skin of its slot on a model: child i of this holder is skin i, and only the
// selected one is switched on. Used on the character and on the shop's preview platform.
class SkinPreview_ActiveInactive final : public engine::Behaviour {
public:
    SkinType skinType = SkinType::PLAYER_HELMET;
    Skin* skin = nullptr;

    static void Describe(engine::Fields<SkinPreview_ActiveInactive>& f);

    void RefreshSkin();
    void OnSelectedSkinChanged() { RefreshSkin(); }
    // An index without a child switches every child off.
    void Select(int index);
    // Shows a skin without changing the selection.
    void ForceDisplaySkin(int index) { Select(index); }

protected:
    void Awake() override;
    void Start() override { RefreshSkin(); }
    void OnDestroy() override { _selectedChanged.Reset(); }

private:
    engine::Subscription _selectedChanged;
};
