#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/storage.h"

class ShopSkinButton;

// What a helmet button needs of the dialog it sits in: it reports the tap and leaves the rest.
class SkinButtonOwner {
public:
    virtual ~SkinButtonOwner() = default;
    virtual void OnSkinButtonClicked(ShopSkinButton& button) = 0;
};

// One helmet of a shop page: its icon, or a padlock while locked, with frames for worn and rolled.
class ShopSkinButton final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> iconWrapper;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> selectedFrame;
    engine::Ref<engine::Image> rollFrame;
    engine::Ref<engine::Image> padlock;

    int32_t ButtonSkinIndex = 0;
    Skin* skin = nullptr;
    SkinButtonOwner* owner = nullptr;
    engine::Button* button = nullptr;

    static void Describe(engine::Fields<ShopSkinButton>& f);

    void OnButtonClick();
    bool IsUnlocked() const;
    void Refresh();
    void SetSelected(bool selected);
    void SetLocked(bool locked);
    void SetRollFrame(bool shown);
    void OnForceDisableByGroup() { SetSelected(false); }

protected:
    void Awake() override;
    void OnDestroy() override { _clicked.Reset(); }

private:
    engine::Subscription _clicked;
};
