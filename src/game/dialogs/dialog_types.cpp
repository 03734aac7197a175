/*
 * Adds the dialog components to the engine's shared type registry, each under a string equal to
 * its class name. The string is a literal of its own, so renaming a class does not change the
 * registered name.
 */
#include "game/dialogs/dialog_types.h"

#include "engine/core/type_registry.h"
#include "game/core/execution_order.h"
#include "game/dialogs/chest_button.h"
#include "game/dialogs/chests_dialog.h"
#include "game/dialogs/dialog_background.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/dialogs/dialog_openers.h"
#include "game/dialogs/level_completed_dialog_full.h"
#include "game/dialogs/level_failed_dialog.h"
#include "game/dialogs/new_weapon_dialog.h"
#include "game/dialogs/player_shop_preview_platform.h"
#include "game/dialogs/settings_dialog.h"
#include "game/dialogs/shop_dialog.h"
#include "game/dialogs/shop_page.h"
#include "game/dialogs/shop_skin_button.h"
#include "game/dialogs/skin_preview_active_inactive.h"

void RegisterDialogTypes() {
    auto& r = engine::TypeRegistry::Instance();
    // The manager and the preview platform pass an explicit execution order; the components below
    // them are registered without one and take the registry's default.
    r.RegisterComponent<DialogMgr>("DialogMgr", ExecutionOrder::DialogMgr);
    r.RegisterComponent<PlayerShopPreviewPlatform>("PlayerShopPreviewPlatform",
                                                   ExecutionOrder::PlayerShopPreviewPlatform);
    // A component added to this list needs its header included above, because the registration
    // template works on the complete type.
    r.RegisterComponent<DialogBackground>("DialogBackground");
    r.RegisterComponent<DialogOpeners>("DialogOpeners");
    r.RegisterComponent<LevelCompletedDialog_Full>("LevelCompletedDialog_Full");
    r.RegisterComponent<LevelFailedDialog>("LevelFailedDialog");
    r.RegisterComponent<NewWeaponDialog>("NewWeaponDialog");
    r.RegisterComponent<ChestsDialog>("ChestsDialog");
    r.RegisterComponent<ChestButton>("ChestButton");
    r.RegisterComponent<ShopDialog>("ShopDialog");
    r.RegisterComponent<ShopPage>("ShopPage");
    r.RegisterComponent<ShopSkinButton>("ShopSkinButton");
    r.RegisterComponent<SettingsDialog>("SettingsDialog");
    r.RegisterComponent<SkinPreview_ActiveInactive>("SkinPreview_ActiveInactive");
}
