#include "game/dialogs/shop_dialog.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "game/core/storage.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/dialogs/dialog_widgets.h"
#include "game/dialogs/player_shop_preview_platform.h"
#include "game/dialogs/shop_page.h"
#include "game/dialogs/shop_skin_button.h"
#include "game/services/ad_manager.h"
#include "game/services/vibration_mgr.h"
#include "game/shared/math_utils.h"

using namespace dialog_widgets;

void ShopDialog::Describe(engine::Fields<ShopDialog>& f) {
    f.Inherit<BaseDialog>();
    f.Field("shopPages", &ShopDialog::shopPages);
    f.Field("title", &ShopDialog::title);
    f.Field("scrollSnap", &ShopDialog::scrollSnap);
    f.Field("unlockButton", &ShopDialog::unlockButton);
    f.Field("unlockButtonBase", &ShopDialog::unlockButtonBase);
    f.Field("coinsText", &ShopDialog::coinsText);
    f.Field("unlockButtonColor", &ShopDialog::unlockButtonColor);
    f.Field("uiGemsAnimation", &ShopDialog::uiGemsAnimation);
    f.Field("uiGemsAnimationTarget", &ShopDialog::uiGemsAnimationTarget);
    f.Field("extraGemsButton", &ShopDialog::extraGemsButton);
    f.Op("UnlockSkinClicked", &ShopDialog::UnlockSkinClicked);
    f.Op("GetExtraGemsClicked", &ShopDialog::GetExtraGemsClicked);
    f.Op("ContinueClicked", &ShopDialog::ContinueClicked);
}

ShopDialog* ShopDialog::Open() {
    return DialogMgr::Open<ShopDialog>();
}

void ShopDialog::Initialize() {
    for (const auto& page : shopPages)
        if (ShopPage* p = page.Get()) p->Initialize();
    if (PlayerShopPreviewPlatform* platform = PlayerShopPreviewPlatform::Instance())
        platform->EnableForShop();
    dialogInitTime = engine::Time::time();
    if (engine::ScrollView* view = scrollSnap.Get()) {
        _pageChanged = view->PageChanged.Subscribe([this](int page) { OnScrollPageChanged(page); });
        OnScrollPageChanged(view->CurrentPage());
    } else {
        OnScrollPageChanged(0);
    }
    RefreshButtons();
    ShowWidget(extraGemsButton, ShopRules::ExtraCoinsAvailable());
}

void ShopDialog::OnDestroy() {
    BaseDialog::OnDestroy();
    _pageChanged.Reset();
}

void ShopDialog::InAnimationEnded() {
    BaseDialog::InAnimationEnded();
    // Moves to the requested page after the entrance; until then the view's own current page is
    // shown.
    if (engine::ScrollView* view = scrollSnap.Get()) view->GoToPage(TargetStartingPage);
}

void ShopDialog::OutAnimationEnded() {
    BaseDialog::OutAnimationEnded();
    if (PlayerShopPreviewPlatform* platform = PlayerShopPreviewPlatform::Instance())
        platform->DisableCamera();
}

void ShopDialog::OnScrollPageChanged(int screen) {
    // With no pages the upper bound below would be -1, under the lower bound 0, which std::clamp
    // does not allow.
    if (shopPages.empty()) return;
    // With three pages, 5 becomes 2 and -1 becomes 0.
    screen = std::clamp(screen, 0, int(shopPages.size()) - 1);
    if (engine::Time::time() > dialogInitTime + 0.5f) PlayFx(FxType::SHOP_TICK);
    currentPage = shopPages[size_t(screen)].Get();
    if (currentPage) WriteText(title, currentPage->PageName);
    RefreshBuyButton(screen);
}

void ShopDialog::RefreshBuyButton(int) {
    if (!currentPage) return;
    const bool anyLocked =
        std::any_of(currentPage->buttons.begin(), currentPage->buttons.end(),
                    [](const engine::Ref<ShopSkinButton>& b) { return b && !b->IsUnlocked(); });
    ShowWidget(unlockButton, anyLocked);
    if (ColorButton* color = unlockButtonColor.Get()) {
        color->SetText(std::to_string(currentPage->Cost));
        color->ToggleActive(Storage::CurrencyMain.CanAfford(currentPage->Cost));
    }
}

void ShopDialog::RefreshButtons() {
    for (const auto& page : shopPages)
        if (ShopPage* p = page.Get())
            for (const auto& ref : p->buttons)
                if (ShopSkinButton* b = ref.Get()) {
                    // Refreshes the buttons of every page, not just the one in view, and clears
                    // any frame a roll has left behind.
                    b->Refresh();
                    b->SetRollFrame(false);
                }
    RefreshCoins();
}

void ShopDialog::RefreshCoins() {
    WriteText(coinsText, std::to_string(Storage::CurrencyMain.Get()));
}

void ShopDialog::SelectRollButton(int32_t index) {
    if (!currentPage) return;
    // Sets the frame on each button and not just the match, so the previous step's frame goes out
    // as the new one lights.
    for (const auto& ref : currentPage->buttons)
        if (ShopSkinButton* b = ref.Get()) b->SetRollFrame(b->ButtonSkinIndex == index);
}

int32_t ShopDialog::GetCostOnCurrentPage() const {
    return currentPage ? currentPage->Cost : 0;
}

// Flashes the balance red and back to white, 0.2 each way. A flash still running is killed first,
// so quick presses do not leave two tweens fighting over the colour.
void ShopDialog::FadeMoneyError() {
    engine::Text* text = coinsText.Get();
    if (!text) return;
    engine::Tweens::Kill(text);
    engine::Ref<engine::Text> ref(text);
    auto get = [ref] { return ref ? ref->Color : glm::vec4(1.0f); };
    auto set = [ref](glm::vec4 c) {
        if (ref) ref->Color = c;
    };
    engine::Tweens::Color(get, set, {1, 0, 0, 1}, 0.2f, text).OnComplete([get, set, text] {
        engine::Tweens::Color(get, set, {1, 1, 1, 1}, 0.2f, text);
    });
}

void ShopDialog::OnSkinButtonClicked(ShopSkinButton& button) {
    // During a roll the new helmet is already paid for but not yet revealed.
    if (Rolling() || !button.IsUnlocked() || !button.skin) return;
    button.skin->SetSelected(button.ButtonSkinIndex);
    PlayFx(FxType::SHOP_TICK, 0.3f, 1.0f);
    RefreshButtons();
}

void ShopDialog::UnlockSkinClicked() {
    if (Rolling() || !currentPage || !currentPage->skin) return;
    std::vector<int32_t> candidates;
    for (const auto& ref : currentPage->buttons)
        if (ShopSkinButton* b = ref.Get(); b && !b->IsUnlocked()) candidates.push_back(b->ButtonSkinIndex);
    if (candidates.empty()) return;
    if (!Storage::CurrencyMain.CanAfford(currentPage->Cost)) return FadeMoneyError();

    // The roll only shows a result drawn and paid for now, so a second press cannot charge again.
    const std::array<int32_t, kRollSteps> steps = ShopRules::DrawRoll(candidates);
    if (!ShopRules::BuyRoll(*currentPage->skin, steps.back(), currentPage->Cost)) return FadeMoneyError();
    _rolledSkin = steps.back();
    _rolledRecord = currentPage->skin;
    RefreshCoins();
    EnableButton(unlockButtonBase, false);
    engine::Sequence s = OwnedSequence();
    for (int k = 0; k < kRollSteps; ++k) {
        const int32_t shown = steps[size_t(k)];
        s.InsertCallback(kRollStep * float(k), [this, shown] {
            SelectRollButton(shown);
            VibrationMgr::Vibrate(VibrationType::HeavyImpact);
            PlayFx(FxType::SHOP_TICK);
        });
    }
    s.InsertCallback(kRevealAt, [this] { RevealRoll(); });
}

void ShopDialog::RevealRoll() {
    if (!_rolledSkin || !_rolledRecord) return;
    const int32_t r = *_rolledSkin;
    _rolledSkin.reset();
    _rolledRecord->SetSelected(r);
    RefreshButtons();
    VibrationMgr::Vibrate(VibrationType::HeavyImpact);
    PlayFx(FxType::SHOP_WIN);
    if (engine::ScrollView* view = scrollSnap.Get())
        RefreshBuyButton(view->CurrentPage());
    else
        RefreshBuyButton(0);
    EnableButton(unlockButtonBase, true);
}

void ShopDialog::OnHide() {
    // Closed during a roll: the helmet is already paid for and unlocked; wear it as the roll would.
    if (_rolledSkin && _rolledRecord) _rolledRecord->SetSelected(*_rolledSkin);
    _rolledSkin.reset();
}

void ShopDialog::GetExtraGemsClicked() {
    // Set before the call, since OnVideoReward returns early for any other reward type.
    AdManager::SetRewardedAdType(RewardedAdType::SHOP_EXTRA_GEMS);
    OnVideoReward();
}

void ShopDialog::OnVideoReward() {
    if (AdManager::CurrentRewardedAdType() != RewardedAdType::SHOP_EXTRA_GEMS) return;
    if (!ShopRules::ClaimExtraCoins()) return;
    PlayFx(FxType::DOUBLE_COINS);
    if (engine::ScrollView* view = scrollSnap.Get()) RefreshBuyButton(view->CurrentPage());
    ShowWidget(extraGemsButton, false);
    OwnedSequence().AppendInterval(0.1f).AppendCallback([this] {
        UICoinsAnimation* burst = uiGemsAnimation.Get();
        engine::Transform* target = uiGemsAnimationTarget.Get();
        if (burst && target) burst->Animate(*target, 40, 400.0f);
    });
    const int64_t balance = Storage::CurrencyMain.Get();
    OwnedSequence().AppendInterval(0.6f).AppendCallback([this, balance] {
        StartRoutine(VibrationMgr::VibrateContinously(VibrationType::MediumImpact, 4, 0.2f, 0.0f));
        StartRoutine(MathUtils::MoneyCounter(balance - ShopRules::kExtraCoins, balance, coinsText, 0.8f, ""));
    });
}
