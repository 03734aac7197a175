/*
 * Shows a round of chests whose prizes, opened chests and keys are held by ChestRules. Initialize
 * restores the saved round or starts a new one and copies it into the chest buttons. A tap reaches
 * OnChestButtonClicked through ChestButton; the round is changed first and the widgets follow.
 * When the keys run out, OnKeysSpent offers extra keys, or closes the dialog if they were already
 * taken. KeysLeft and BuyMoreKeysUsed mirror the round and must be refreshed after each change to
 * it.
 */
#include "game/dialogs/chests_dialog.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "engine/core/load_context.h"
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

// Counts chests with the same ActiveUnder call that Initialize uses, so inactive ones do not help.
// With three keys a round, six are needed; a missing parent counts as zero and fails.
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

ChestsDialog* ChestsDialog::OpenIfDue() {
    return ChestRules::Due() ? Open() : nullptr;
}

void ChestsDialog::Initialize() {
    WriteText(diamondsCountText, std::to_string(Storage::CurrencyMain.Get()));
    // Cleared first, so a second call does not list the chests twice. The order found here is the
    // index into the round's prizes and opened flags.
    chestButtons.clear();
    if (engine::Transform* parent = chestButtonsParent.Get())
        for (ChestButton* chest : ActiveUnder<ChestButton>(*parent)) chestButtons.emplace_back(chest);
    if (std::optional<ChestRules::Round> saved = ChestRules::Saved(chestButtons.size()))
        _round = std::move(*saved);
    else
        _round = ChestRules::Start(chestButtons.size());
    bool helmetShown = false;
    for (size_t i = 0; i < chestButtons.size(); ++i) {
        ChestButton* chest = chestButtons[i].Get();
        chest->owner = this;
        // Must come before ShowPrize and ShowOpened: it puts the closed wrapper back and would
        // undo an opened chest.
        chest->Initialize();
        // A chest beyond the round's prizes stays closed and gets no prize data.
        if (i >= _round.prizes.size()) continue;
        ShowPrize(*chest, _round.prizes[i]);
        // Counts a helmet in an opened chest too, so a restored round still shows the panel.
        helmetShown = helmetShown || chest->HasSkin;
        if (_round.opened[i]) ShowOpened(*chest);
    }
    ShowWidget(skinPanel, helmetShown);
    BuyMoreKeysUsed = _round.extraKeys;
    KeysLeft = _round.KeysLeft();
    RefreshKeysLeft();
    // Hidden and scaled to 0, so that ShowBuyMoreKeysButtons can grow them. This has to precede
    // the OnKeysSpent call below, which may start that.
    for (const auto* button : {&buyMoreKeysButton, &buyMoreKeysNoThanksButton}) {
        ShowWidget(*button, false);
        SetScaleNow(*button, 0.0f);
    }
    // A round restored with its keys spent goes on from where it stood.
    if (KeysLeft == 0) OnKeysSpent();
}

void ChestsDialog::ShowPrize(ChestButton& chest, const ChestRules::Prize& prize) {
    chest.GemsCount = prize.coins;
    chest.HasSkin = prize.skin != nullptr;
    chest.skin = prize.skin;
    chest.skinIdToUnlock = prize.skinId;
    WriteText(chest.gemsCountText, std::to_string(chest.GemsCount));
    if (!prize.skin) return;
    const std::vector<std::string>* icons = Storage::FindSkinSpritesByType(prize.skin->Type);
    // The cast turns a negative id into a huge number, so this one test covers both ends; the
    // images then keep the sprite they had.
    if (!icons || size_t(prize.skinId) >= icons->size()) return;
    if (engine::Image* image = skinImage.Get()) image->Sprite = (*icons)[size_t(prize.skinId)];
    if (engine::Image* image = chest.skinImage.Get()) image->Sprite = (*icons)[size_t(prize.skinId)];
}

// Puts a restored chest straight into its opened state, with no sound, coin burst or counting.
// Activated makes it ignore taps.
void ChestsDialog::ShowOpened(ChestButton& chest) {
    chest.Activated = true;
    EnableButton(chest.button, false);
    ShowWidget(chest.glow, true);
    ShowWidget(chest.wrapperClosed, false);
    ShowWidget(chest.HasSkin ? chest.wrapperOpenedSkin : chest.wrapperOpenedGems, true);
}

// Called as the hide begins, before its animation plays, so the round is finished whichever way
// the dialog is closed.
void ChestsDialog::OnHide() {
    ChestRules::Finish();
}

void ChestsDialog::InAnimationStarted() {
    BaseDialog::InAnimationStarted();
    PlayFx(FxType::OPEN_CHEST_DIALOG);
}

void ChestsDialog::RefreshKeysLeft() {
    if (KeyPanel* panel = keyPanel.Get()) panel->SetKeyCount(KeysLeft);
}

int ChestsDialog::FlyingIcons(int32_t amount) {
    // A straight line through 10 → 10 and 100 → 29, with the fraction cut off: 50 gives 10 + 40 *
    // 19 / 90 = 18.4, so 18. Amounts above 100 continue along the line, which is how 250 reaches
    // 60.
    return int(std::trunc(MathUtils::Map(float(amount), 10.0f, 100.0f, 10.0f, 29.0f)));
}

void ChestsDialog::OnChestButtonClicked(ChestButton& chest) {
    // The round knows chests only by position, so the button is turned back into its index.
    const auto at = std::find_if(chestButtons.begin(), chestButtons.end(),
                                 [&chest](const engine::Ref<ChestButton>& c) { return c.Get() == &chest; });
    // The key and the prize are saved together before anything shows them.
    if (!ChestRules::Open(_round, size_t(at - chestButtons.begin()))) return;
    ShowWidget(chest.glow, true);
    ShowWidget(chest.wrapperClosed, false);
    if (chest.HasSkin && chest.skin) {
        VibrationMgr::Vibrate(VibrationType::HeavyImpact);
        PlayFx(FxType::CHEST_OPEN_BIGPRIZE);
        ShowWidget(chest.wrapperOpenedSkin, true);
    } else {
        PlayFx(FxType::CHEST_OPEN);
        ShowWidget(chest.wrapperOpenedGems, true);
        UICoinsAnimation* burst = chest.uiGemsAnimation.Get();
        engine::Transform* target = diamondsAnimationTarget.Get();
        if (burst && target) burst->Animate(*target, FlyingIcons(chest.GemsCount), 200.0f);
        VibrationMgr::Vibrate(VibrationType::HeavyImpact);
        // The balance already holds the prize, so the counter's start is found by subtracting it:
        // with 500 now and a prize of 50, the text runs from 450 to 500.
        const int64_t balance = Storage::CurrencyMain.Get();
        const int64_t from = balance - chest.GemsCount;
        // The counter waits a second while the coins fly. The sequence belongs to the dialog, so
        // it cannot fire after the dialog is destroyed.
        OwnedSequence()
            .AppendInterval(1.0f)
            .AppendCallback([this, from, balance] {
                StartRoutine(MathUtils::MoneyCounter(from, balance, diamondsCountText, 0.8f, ""));
                StartRoutine(VibrationMgr::VibrateContinously(VibrationType::HeavyImpact, 3, 0.2f, 0.0f));
                PlayFx(FxType::MONEY_COUNTER, 1.0f, 1.1f);
            })
            .SetUpdate(true);
    }
    // Copied from the round, not counted down here; KeysToSpend returns this copy, and the next
    // tap is judged by it.
    KeysLeft = _round.KeysLeft();
    RefreshKeysLeft();
    if (KeysLeft == 0) OnKeysSpent();
}

// Reached after the last key is used and also from Initialize, when a round is restored with none
// left.
void ChestsDialog::OnKeysSpent() {
    if (!BuyMoreKeysUsed)
        ShowBuyMoreKeysButtons();
    else
        OwnedSequence().AppendInterval(1.0f).AppendCallback([this] { Hide(false); }).SetUpdate(true);
}

void ChestsDialog::ShowBuyMoreKeysButtons() {
    // Kept in a member so that OnVideoReward can cancel it. The offer appears after 0.5 seconds,
    // the refusal only after 3.5.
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
    // The type must be set before the call, since OnVideoReward ignores a reward of another type.
    AdManager::SetRewardedAdType(RewardedAdType::BUY_MORE_CHEST_KEYS);
    OnVideoReward();
}

void ChestsDialog::OnVideoReward() {
    // BaseDialog subscribes this to AdManager's event, which also reports rewards meant for other
    // uses. The second test limits the extra keys to one grant a round.
    if (AdManager::CurrentRewardedAdType() != RewardedAdType::BUY_MORE_CHEST_KEYS || BuyMoreKeysUsed) return;
    if (!ChestRules::TakeExtraKeys(_round)) return;
    // If the offer is taken before 3.5 seconds, the pending step would otherwise bring the
    // no-thanks button back after it is hidden below.
    showButtonsSequence.Kill();
    BuyMoreKeysUsed = true;
    ShowWidget(buyMoreKeysButton, false);
    ShowWidget(buyMoreKeysNoThanksButton, false);
    KeysLeft = _round.KeysLeft();
    RefreshKeysLeft();
    KeyPanel* panel = keyPanel.Get();
    if (!panel) return;
    for (size_t i = 0; i < std::min<size_t>(3, panel->keys.size()); ++i) {
        engine::Image* key = panel->keys[i].Get();
        if (!key) continue;
        // Shrunk right away, so keys waiting for their turn are not seen. They grow after 0, 0.3
        // and 0.6 seconds, and each sound follows its key's start by 0.3.
        key->transform().SetLocalScale(glm::vec3(0.0f));
        engine::Tweens::Scale(key->transform(), 1.0f, 1.0f)
            .SetEase(engine::Ease::OutElastic)
            .SetDelay(float(i) * 0.3f);
        OwnedSequence().AppendInterval(float(i) * 0.3f + 0.3f).AppendCallback([i] {
            PlayFx(FxType::COLLECT_COIN, 1.0f, 1.0f + 0.1f * float(i));
        });
    }
}
