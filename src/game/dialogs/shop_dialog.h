/*
 * Declares the dialog that ties the shop together: it holds the pages, is the owner that helmet
 * buttons report their taps to, and keeps the state of a running roulette. The roulette's timing
 * is fixed by constants built on one another, so changing the step length or count also moves the
 * last step and the reveal. Whether a roll is running is not stored as a separate flag but follows
 * from the rolled index being present.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/core/storage.h"
#include "game/dialogs/base_dialog.h"
#include "game/dialogs/shop_skin_button.h"
#include "game/rules/shop_rules.h"
#include "game/ui/button_base.h"
#include "game/ui/color_button.h"
#include "game/ui/ui_coins_animation.h"

class ShopPage;

// Pages of helmets to wear, a roulette that buys a random locked helmet of the page, and 350
// extra coins at most every 15 minutes.
class ShopDialog final : public BaseDialog, public SkinButtonOwner {
public:
    static constexpr int kRollSteps = ShopRules::kRollSteps;
    static constexpr float kRollStep = 0.15f - 0.015f;
    // N steps have N - 1 gaps between them: 14 gaps of 0.135 s make the 1.89 s.
    static constexpr float kLastRoll = kRollStep * (kRollSteps - 1);  // 1.89 s
    // Half a second after the last step, so 1.89 + 0.5 = 2.39 s.
    static constexpr float kRevealAt = kLastRoll + 0.5f;

    std::vector<engine::Ref<ShopPage>> shopPages;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::ScrollView> scrollSnap;
    engine::Ref<engine::GameObject> unlockButton;
    engine::Ref<ButtonBase> unlockButtonBase;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<ColorButton> unlockButtonColor;
    engine::Ref<UICoinsAnimation> uiGemsAnimation;
    engine::Ref<engine::Transform> uiGemsAnimationTarget;
    engine::Ref<engine::GameObject> extraGemsButton;

    // Null until a page is set, so check it before use.
    ShopPage* currentPage = nullptr;
    float dialogInitTime = 0.0f;
    int32_t TargetStartingPage = 0;

    static void Describe(engine::Fields<ShopDialog>& f);
    static ShopDialog* Open();

    void Initialize();
    void OnScrollPageChanged(int screen);
    void RefreshBuyButton(int screen);
    void RefreshButtons();
    void RefreshCoins();
    void SelectRollButton(int32_t index);
    int32_t GetCostOnCurrentPage() const;
    void FadeMoneyError();
    void OnSkinButtonClicked(ShopSkinButton& button) override;
    void UnlockSkinClicked();
    void GetExtraGemsClicked();
    void ContinueClicked() { Hide(false); }
    void OnVideoReward() override;

    bool Rolling() const { return _rolledSkin.has_value(); }

protected:
    void InAnimationEnded() override;
    void OnHide() override;
    void OutAnimationEnded() override;
    void OnDestroy() override;

private:
    void RevealRoll();
    engine::Subscription _pageChanged;
    // Index 0 is a real helmet, so an empty optional, not a zero, marks that no roll is running.
    std::optional<int32_t> _rolledSkin;
    Skin* _rolledRecord = nullptr;
};
