#include "game/dialogs/chests_dialog.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/load_context.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tweens.h"
#include "game/dialogs/chest_button.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/dialogs/dialog_widgets.h"
#include "game/services/ad_manager.h"
#include "game/services/vibration_mgr.h"
#include "game/shared/math_utils.h"

using namespace dialog_widgets;

void ChestsDialog::Describe(engine::Fields<ChestsDialog>& f) {
    f.Inherit<BaseDialog>();
    f.Field("keyPanel", &ChestsDialog::keyPanel);
    f.Field("skinImage", &ChestsDialog::skinImage);
    f.Field("skinPanel", &ChestsDialog::skinPanel);
    f.Field("diamondsCountText", &ChestsDialog::diamondsCountText);
    f.Field("diamondsAnimationTarget", &ChestsDialog::diamondsAnimationTarget);
    f.Field("chestButtonsParent", &ChestsDialog::chestButtonsParent);
    f.Field("buyMoreKeysButton", &ChestsDialog::buyMoreKeysButton);
    f.Field("buyMoreKeysNoThanksButton", &ChestsDialog::buyMoreKeysNoThanksButton);
    f.Op("BuyMoreKeysClicked", &ChestsDialog::BuyMoreKeysClicked);
}

void ChestsDialog::CheckContent(engine::ContentCheck& check) const {
    const engine::Transform* parent = chestButtonsParent.Get();
    const size_t chests = parent ? ActiveUnder<ChestButton>(*parent).size() : 0;
    if (chests < size_t(2 * kKeys))
        check.Fail("chestButtonsParent",
                   fmt::format("holds {} active ChestButtons; the dialog hands out {} keys "
                               "and needs a chest for each",
                               chests, 2 * kKeys));
}

ChestsDialog* ChestsDialog::Open() {
    return DialogMgr::Open<ChestsDialog>();
}

void ChestsDialog::Initialize() {
    WriteText(diamondsCountText, std::to_string(MainBalance()));
    chestButtons.clear();
    if (engine::Transform* parent = chestButtonsParent.Get())
        for (ChestButton* chest : ActiveUnder<ChestButton>(*parent)) chestButtons.emplace_back(chest);
    for (const auto& ref : chestButtons) {
        ChestButton* chest = ref.Get();
        chest->chestsDialog = this;
        chest->Initialize();
        chest->HasSkin = false;
        chest->GemsCount = GEMS_COUNTS[size_t(engine::Random::Range(0, int(GEMS_COUNTS.size())))];
        WriteText(chest->gemsCountText, std::to_string(chest->GemsCount));
    }
    const std::optional<SkinResult> prize = Storage::GetRandomSkinToUnlock();
    if (prize && !chestButtons.empty()) {
        ChestButton* chest = chestButtons[size_t(engine::Random::Range(0, int(chestButtons.size())))].Get();
        chest->HasSkin = true;
        chest->skin = prize->skin;
        chest->skinIdToUnlock = prize->id;
        const std::vector<std::string>* icons = Storage::FindSkinSpritesByType(prize->skin->Type);
        if (icons && size_t(prize->id) < icons->size()) {
            if (engine::Image* image = skinImage.Get()) image->Sprite = (*icons)[size_t(prize->id)];
            if (engine::Image* image = chest->skinImage.Get()) image->Sprite = (*icons)[size_t(prize->id)];
        }
    }
    ShowWidget(skinPanel, prize && !chestButtons.empty());
    KeysLeft = kKeys;
    RefreshKeysLeft();
    for (const auto* button : {&buyMoreKeysButton, &buyMoreKeysNoThanksButton}) {
        ShowWidget(*button, false);
        SetScaleNow(*button, 0.0f);
    }
}

void ChestsDialog::InAnimationStarted() {
    BaseDialog::InAnimationStarted();
    PlayFx(FxType::OPEN_CHEST_DIALOG);
}

void ChestsDialog::RefreshKeysLeft() {
    if (KeyPanel* panel = keyPanel.Get()) panel->SetKeyCount(KeysLeft);
}

int ChestsDialog::FlyingIcons(int32_t amount) {
    return int(std::trunc(MathUtils::Map(float(amount), 10.0f, 100.0f, 10.0f, 29.0f)));
}

void ChestsDialog::OnChestButtonClicked(ChestButton& chest) {
    ShowWidget(chest.glow, true);
    ShowWidget(chest.wrapperClosed, false);
    if (chest.HasSkin && chest.skin) {
        VibrationMgr::Vibrate(VibrationType::HeavyImpact);
        PlayFx(FxType::CHEST_OPEN_BIGPRIZE);
        ShowWidget(chest.wrapperOpenedSkin, true);
        // The prize is worn at once; there is no auto-equip choice here.
        engine::Prefs::Group together;
        chest.skin->Unlocked.Set(chest.skinIdToUnlock, true);
        chest.skin->SetSelected(chest.skinIdToUnlock);
    } else {
        PlayFx(FxType::CHEST_OPEN);
        ShowWidget(chest.wrapperOpenedGems, true);
        Storage::SetCurrencyMain(std::min(MainBalance() + chest.GemsCount, kMaxBalance));
        UICoinsAnimation* burst = chest.uiGemsAnimation.Get();
        engine::Transform* target = diamondsAnimationTarget.Get();
        if (burst && target) burst->Animate(*target, FlyingIcons(chest.GemsCount), 200.0f);
        VibrationMgr::Vibrate(VibrationType::HeavyImpact);
        const int64_t balance = Storage::CurrencyMain();
        const int64_t from = balance - chest.GemsCount;
        OwnedSequence()
            .AppendInterval(1.0f)
            .AppendCallback([this, from, balance] {
                StartRoutine(MathUtils::MoneyCounter(from, balance, diamondsCountText, 0.8f, ""));
                StartRoutine(VibrationMgr::VibrateContinously(VibrationType::HeavyImpact, 3, 0.2f, 0.0f));
                PlayFx(FxType::MONEY_COUNTER, 1.0f, 1.1f);
            })
            .SetUpdate(true);
    }
    KeysLeft -= 1;
    RefreshKeysLeft();
    if (KeysLeft != 0) return;
    if (!BuyMoreKeysUsed)
        ShowBuyMoreKeysButtons();
    else
        OwnedSequence().AppendInterval(1.0f).AppendCallback([this] { Hide(false); }).SetUpdate(true);
}

void ChestsDialog::ShowBuyMoreKeysButtons() {
    showButtonsSequence = OwnedSequence();
    for (const auto& [at, button] :
         {std::pair{0.5f, buyMoreKeysButton}, std::pair{3.5f, buyMoreKeysNoThanksButton}})
        // Named in the capture: clang before 16 cannot capture a structured binding.
        showButtonsSequence.InsertCallback(at, [shown = button] {
            ShowWidget(shown, true);
            TweenScale(shown, 1.0f, 0.4f);
        });
}

void ChestsDialog::BuyMoreKeysClicked() {
    AdManager::SetRewardedAdType(RewardedAdType::BUY_MORE_CHEST_KEYS);
    OnVideoReward();
}

void ChestsDialog::OnVideoReward() {
    if (AdManager::CurrentRewardedAdType() != RewardedAdType::BUY_MORE_CHEST_KEYS || BuyMoreKeysUsed) return;
    showButtonsSequence.Kill();
    BuyMoreKeysUsed = true;
    ShowWidget(buyMoreKeysButton, false);
    ShowWidget(buyMoreKeysNoThanksButton, false);
    KeysLeft = kKeys;
    RefreshKeysLeft();
    KeyPanel* panel = keyPanel.Get();
    if (!panel) return;
    for (size_t i = 0; i < std::min<size_t>(3, panel->keys.size()); ++i) {
        engine::Image* key = panel->keys[i].Get();
        if (!key) continue;
        key->transform().SetLocalScale(glm::vec3(0.0f));
        engine::Tweens::Scale(key->transform(), 1.0f, 1.0f)
            .SetEase(engine::Ease::OutElastic)
            .SetDelay(float(i) * 0.3f);
        OwnedSequence().AppendInterval(float(i) * 0.3f + 0.3f).AppendCallback([i] {
            PlayFx(FxType::COLLECT_COIN, 1.0f, 1.0f + 0.1f * float(i));
        });
    }
}
