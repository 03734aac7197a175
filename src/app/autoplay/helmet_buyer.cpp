#include "app/autoplay/helmet_buyer.h"

#include "app/autoplay/bot_hands.h"
#include "app/autoplay/bot_view.h"
#include "game/core/storage.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/dialogs/shop_dialog.h"

namespace app {
namespace {

constexpr const char* kShopButton = "HUD/Shop Button";

}  // namespace

bool HelmetBuyer::Move(std::string& trying) {
    if (looked_ || !BotView::Shown(kShopButton)) return false;
    looked_ = true;
    trying = "looking into the helmet shop";
    if (!hands_.Click(kShopButton) || !hands_.Wait(1.0)) return false;
    const DialogMgr* mgr = DialogMgr::Instance();
    const auto* shop = mgr ? dynamic_cast<const ShopDialog*>(mgr->currentDialog.Get()) : nullptr;
    if (!shop) return true;
    const int64_t price = shop->GetCostOnCurrentPage();
    const engine::GameObject* unlock = shop->unlockButton.Get();
    if (price > 0 && Storage::CurrencyMain.Get() >= price && unlock && unlock->ActiveInHierarchy()) {
        trying = "buying a helmet";
        const int64_t before = Storage::CurrencyMain.Get();
        if (!hands_.Click(BotView::PathOf(*unlock)) || !hands_.Wait(ShopDialog::kRevealAt + 1.0))
            return false;
        if (Storage::CurrencyMain.Get() < before) ++bought_;
    }
    // The dialog taker leaves the shop by its close button.
    if (const engine::GameObject* close =
            BotView::Find(BotView::PathOf(shop->gameObject()) + "/Close Button"))
        return hands_.Click(BotView::PathOf(*close)) && hands_.Wait(1.0);
    return true;
}

}  // namespace app
