/*
 * Ties the buttons under a page's parent to consecutive helmet indices and gives them their icons.
 * The list is rebuilt on every call.
 */
#include "game/dialogs/shop_page.h"

#include "engine/core/game_object.h"
#include "game/core/const.h"
#include "game/dialogs/dialog_widgets.h"
#include "game/dialogs/shop_skin_button.h"

void ShopPage::Describe(engine::Fields<ShopPage>& f) {
    f.Field("buttonsParent", &ShopPage::buttonsParent);
    f.Field("PageName", &ShopPage::PageName);
    f.Field("Cost", &ShopPage::Cost);
    f.Field("StartIndex", &ShopPage::StartIndex);
    f.Field("EndIndex", &ShopPage::EndIndex);
}

void ShopPage::Initialize() {
    skin = &Storage::FindSkinByType(skinType);
    buttons.clear();
    engine::Transform* parent = buttonsParent.Get();
    if (!parent) return;
    const std::vector<std::string>* icons = Storage::FindSkinSpritesByType(skinType);
    int32_t i = 0;
    // The index follows the order in which the buttons come back: with StartIndex 6 the third one
    // gets helmet 8.
    for (ShopSkinButton* button : dialog_widgets::ActiveUnder<ShopSkinButton>(*parent)) {
        button->ButtonSkinIndex = StartIndex + i;
        button->skin = skin;
        // An index past the end of the sprite list leaves the icon as it was; the button is still
        // bound and listed.
        if (engine::Image* icon = button->icon.Get(); icon && icons && size_t(StartIndex + i) < icons->size())
            icon->Sprite = (*icons)[size_t(StartIndex + i)];
        buttons.emplace_back(button);
        ++i;
    }
}
