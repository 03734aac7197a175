/*
 * Ties the buttons placed under a page to a consecutive run of helmets. The content check and
 * Initialize walk the same list of active buttons, so the run that is checked is the run that gets
 * bound. Until Initialize has run, the page has no skin record and its button list is empty.
 */
#include "game/dialogs/shop_page.h"

#include <cstdint>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/load_context.h"
#include "game/core/const.h"
#include "game/dialogs/dialog_widgets.h"
#include "game/dialogs/shop_skin_button.h"

void ShopPage::Describe(engine::Fields<ShopPage>& f) {
    f.Field("buttonsParent", &ShopPage::buttonsParent);
    f.Field("PageName", &ShopPage::PageName);
    // A free or negative price would pay the player for every helmet.
    f.Field("Cost", &ShopPage::Cost, engine::Range{1, INT32_MAX});
    // This range limits only the first helmet; CheckContent tests where the run ends.
    f.Field("StartIndex", &ShopPage::StartIndex, engine::Range{0, Skin::SKIN_COUNT - 1});
    f.Field("EndIndex", &ShopPage::EndIndex);
}

void ShopPage::CheckContent(engine::ContentCheck& check) const {
    const engine::Transform* parent = buttonsParent.Get();
    const size_t count = parent ? dialog_widgets::ActiveUnder<ShopSkinButton>(*parent).size() : 0;
    // Ending exactly on the last helmet is allowed: start 6 with 3 buttons uses helmets 6, 7 and 8
    // and needs a count of at least 9.
    if (size_t(StartIndex) + count > size_t(Skin::SKIN_COUNT))
        check.Fail("StartIndex", fmt::format("{} buttons from helmet {} run past the last of the {} helmets",
                                             count, StartIndex, Skin::SKIN_COUNT));
}

void ShopPage::Initialize() {
    skin = &Storage::FindSkinByType(skinType);
    // Clearing first lets a repeated call rebuild the list instead of doubling it.
    buttons.clear();
    engine::Transform* parent = buttonsParent.Get();
    if (!parent) return;
    const std::vector<std::string>* icons = Storage::FindSkinSpritesByType(skinType);
    int32_t i = 0;
    for (ShopSkinButton* button : dialog_widgets::ActiveUnder<ShopSkinButton>(*parent)) {
        // The order in the list decides the helmet: with StartIndex 9 the third button (i = 2)
        // gets helmet 11.
        button->ButtonSkinIndex = StartIndex + i;
        button->skin = skin;
        // With no sprite for this index the button keeps the one it already has, but is still
        // bound.
        if (engine::Image* icon = button->icon.Get(); icon && icons && size_t(StartIndex + i) < icons->size())
            icon->Sprite = (*icons)[size_t(StartIndex + i)];
        buttons.emplace_back(button);
        ++i;
    }
}
