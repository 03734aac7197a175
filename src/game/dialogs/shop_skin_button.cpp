/*
 * Draws one helmet button from the shared skin record and passes taps up to the owner found among
 * its parents. The button keeps no locked or selected state of its own, so Refresh has to be
 * called again after the record changes.
 */
#include "game/dialogs/shop_skin_button.h"

void ShopSkinButton::Describe(engine::Fields<ShopSkinButton>& f) {
    f.Field("iconWrapper", &ShopSkinButton::iconWrapper);
    f.Field("icon", &ShopSkinButton::icon);
    f.Field("selectedFrame", &ShopSkinButton::selectedFrame);
    f.Field("rollFrame", &ShopSkinButton::rollFrame);
    f.Field("padlock", &ShopSkinButton::padlock);
}

void ShopSkinButton::Awake() {
    // The search is for the interface, so the button does not depend on the dialog class.
    owner = gameObject().GetComponentInParent<SkinButtonOwner>();
    button = GetComponent<engine::Button>();
    if (!button) return;
    // The listener captures this, so OnDestroy must drop the subscription.
    _clicked = button->OnClick.AddListener([this] { OnButtonClick(); });
    button->Interactable = true;
}

void ShopSkinButton::OnButtonClick() {
    if (owner) owner->OnSkinButtonClicked(*this);
}

bool ShopSkinButton::IsUnlocked() const {
    // A button not yet bound to a skin counts as locked.
    return skin && skin->Unlocked.Get(ButtonSkinIndex);
}

// Leaves the roll frame alone; only SetRollFrame switches it.
void ShopSkinButton::Refresh() {
    SetSelected(skin && skin->Selected() == ButtonSkinIndex);
    SetLocked(!IsUnlocked());
}

void ShopSkinButton::SetSelected(bool selected) {
    if (engine::Image* frame = selectedFrame.Get()) frame->gameObject().SetActive(selected);
}

void ShopSkinButton::SetLocked(bool locked) {
    if (engine::Image* lock = padlock.Get()) lock->gameObject().SetActive(locked);
    if (engine::GameObject* wrapper = iconWrapper.Get()) wrapper->SetActive(!locked);
}

void ShopSkinButton::SetRollFrame(bool shown) {
    if (engine::Image* frame = rollFrame.Get()) frame->gameObject().SetActive(shown);
}
