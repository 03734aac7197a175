/*
 * Pays out a finished world's reward in two phases. Initialize fills the widgets, and the end of
 * the opening animation starts ShowPhase1, where the player takes the arrow's multiplier or
 * declines. Both choices lead to CompletePhase1, which claims the reward and plays a timed
 * sequence into ShowPhase2 and its gift progress. Continue then closes the dialog or turns to the
 * gift view, and the ways out meet in HideDialog. The flags _phase1Completed, _giftGranted and
 * _closing keep the claim, the gift and the close from happening twice when buttons are pressed
 * again.
 */
#include "game/dialogs/level_completed_dialog_full.h"

#include <algorithm>
#include <cmath>

#include "engine/core/load_context.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/tween/tweens.h"
#include "game/core/app_mgr.h"
#include "game/core/platform_utils.h"
#include "game/dialogs/chests_dialog.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/dialogs/dialog_widgets.h"
#include "game/dialogs/player_shop_preview_platform.h"
#include "game/rules/world_reward.h"
#include "game/services/ad_manager.h"
#include "game/services/vibration_mgr.h"
#include "game/shared/math_utils.h"
#include "game/shared/resource.h"
#include "game/world/gmgr.h"

using namespace dialog_widgets;

void LevelCompletedDialog_Full::Describe(engine::Fields<LevelCompletedDialog_Full>& f) {
    f.Inherit<BaseDialog>();
    f.Event("OnClose", &LevelCompletedDialog_Full::OnClose);
    f.Field("newSkinProgressValueText", &LevelCompletedDialog_Full::newSkinProgressValueText);
    f.Field("newSkinProgressSlider", &LevelCompletedDialog_Full::newSkinProgressSlider);
    f.Field("skinUnlockedWrapper1", &LevelCompletedDialog_Full::skinUnlockedWrapper1);
    f.Field("currencyMainAnimation", &LevelCompletedDialog_Full::currencyMainAnimation);
    f.Field("currencySecondAnimation", &LevelCompletedDialog_Full::currencySecondAnimation);
    f.Field("currencyMainEarnedText", &LevelCompletedDialog_Full::currencyMainEarnedText);
    f.Field("currencySecondEarnedText", &LevelCompletedDialog_Full::currencySecondEarnedText);
    f.Field("animatedElements1", &LevelCompletedDialog_Full::animatedElements1);
    f.Field("animatedElements2", &LevelCompletedDialog_Full::animatedElements2);
    f.Field("currencyMainAnimationTarget", &LevelCompletedDialog_Full::currencyMainAnimationTarget);
    f.Field("currencySecondAnimationTarget", &LevelCompletedDialog_Full::currencySecondAnimationTarget);
    f.Field("buttonPhase1", &LevelCompletedDialog_Full::buttonPhase1);
    f.Field("buttonPhase2", &LevelCompletedDialog_Full::buttonPhase2);
    f.Field("noThanksButton", &LevelCompletedDialog_Full::noThanksButton);
    f.Field("giftCollectNoThanksButton", &LevelCompletedDialog_Full::giftCollectNoThanksButton);
    f.Field("noThanksButtonText", &LevelCompletedDialog_Full::noThanksButtonText);
    f.Field("giftCollectNoThanksButtonText", &LevelCompletedDialog_Full::giftCollectNoThanksButtonText);
    f.Field("XAmountText", &LevelCompletedDialog_Full::XAmountText);
    f.Field("wrapperPhase1", &LevelCompletedDialog_Full::wrapperPhase1);
    f.Field("wrapperPhase2", &LevelCompletedDialog_Full::wrapperPhase2);
    f.Field("currencyMainUpperPanel", &LevelCompletedDialog_Full::currencyMainUpperPanel);
    f.Field("currencySecondUpperPanel", &LevelCompletedDialog_Full::currencySecondUpperPanel);
    f.Field("currencyMainUpperValue", &LevelCompletedDialog_Full::currencyMainUpperValue);
    f.Field("currencySecondUpperValue", &LevelCompletedDialog_Full::currencySecondUpperValue);
    f.Field("giftProgressWrapper", &LevelCompletedDialog_Full::giftProgressWrapper);
    f.Field("giftUnlockedWrapper", &LevelCompletedDialog_Full::giftUnlockedWrapper);
    f.Field("buttonCollectGift", &LevelCompletedDialog_Full::buttonCollectGift);
    f.Field("giftSmokes", &LevelCompletedDialog_Full::giftSmokes);
    f.Field("XCoinsArrow", &LevelCompletedDialog_Full::XCoinsArrow);
    f.Field("currencySecondWrapper", &LevelCompletedDialog_Full::currencySecondWrapper);
    f.Field("currencySecondInnerWrapper", &LevelCompletedDialog_Full::currencySecondInnerWrapper);
    f.Field("leftX2", &LevelCompletedDialog_Full::leftX2);
    f.Field("leftX3", &LevelCompletedDialog_Full::leftX3);
    f.Field("leftX4", &LevelCompletedDialog_Full::leftX4);
    f.Field("X5", &LevelCompletedDialog_Full::X5);
    f.Field("rightX4", &LevelCompletedDialog_Full::rightX4);
    f.Field("rightX3", &LevelCompletedDialog_Full::rightX3);
    f.Field("rightX2", &LevelCompletedDialog_Full::rightX2);
    f.Field("autoEquipToggle", &LevelCompletedDialog_Full::autoEquipToggle);
    f.Field("gemStore", &LevelCompletedDialog_Full::gemStore);
    f.Op("XMoneyClicked", &LevelCompletedDialog_Full::XMoneyClicked);
    f.Op("NoThanksClicked", &LevelCompletedDialog_Full::NoThanksClicked);
    f.Op("ContinuePhase2Clicked", &LevelCompletedDialog_Full::ContinuePhase2Clicked);
    f.Op("CollectGiftClicked", &LevelCompletedDialog_Full::CollectGiftClicked);
    f.Op("NoThanksGiftClicked", &LevelCompletedDialog_Full::NoThanksGiftClicked);
    f.Op("OnAutoEquipButtonClicked", &LevelCompletedDialog_Full::OnAutoEquipButtonClicked);
}

void LevelCompletedDialog_Full::CheckContent(engine::ContentCheck& check) const {
    if (!wrapperPhase2) check.Fail("wrapperPhase2", "no second phase: Continue would never show");
    if (!buttonPhase2) check.Fail("buttonPhase2", "no Continue button: the dialog could never be left");
    if (!noThanksButton && !buttonPhase1)
        check.Fail("noThanksButton", "neither it nor buttonPhase1 is set: nothing ends the first phase");
    // Matters only for a world that completes a gift, where Continue swaps buttonPhase2 for these
    // two buttons.
    if (!giftCollectNoThanksButton && !buttonCollectGift)
        check.Fail("giftCollectNoThanksButton",
                   "neither it nor buttonCollectGift is set: nothing ends a world that brings a gift");
    // Without an arrow CalculateXAmountMultiplier reads position 0, and MultiplierAt(0) is 5.
    if (!XCoinsArrow) check.Fail("XCoinsArrow", "no arrow: every reward would be multiplied by 5");
}

// Runs between DialogMgr::Create and RequestShow, so it sets the starting look of both phases
// before anything is visible. Negative earnings count as 0.
void LevelCompletedDialog_Full::Initialize(int64_t currencyMainEarnedThisRound, bool animateSecondCurrency,
                                           int64_t currencySecondEarnedThisRound) {
    CurrencyMainEarnedThisRound = std::max<int64_t>(0, currencyMainEarnedThisRound);
    CurrencySecondEarnedThisRound = std::max<int64_t>(0, currencySecondEarnedThisRound);
    AnimateSecondCurrency = animateSecondCurrency;
    if (engine::Toggle* toggle = autoEquipToggle.Get()) toggle->SetIsOn(Storage::AutoEquipSkins.Get(), false);
    ShowWidget(currencySecondInnerWrapper, AnimateSecondCurrency);
    if (PlayerShopPreviewPlatform* platform = PlayerShopPreviewPlatform::Instance())
        platform->EnableForLevelCompleted();

    // Kept in a member because AnimateProgressSlider works out the gift progress again, later, and
    // must do so for the same world.
    CompletedLevelNumber = Storage::LevelTotal.Get();
    const WorldReward::GiftProgress progress =
        WorldReward::GiftProgressFor(CompletedLevelNumber, PlatformUtils::IsEditorPlatform());
    ProgressPerLevel = progress.perLevel;
    // The fill never drops below a tenth, so the bar does not look empty: 0 percent gives 0.1, 40
    // percent gives 0.4. The text beside it shows the true percentage.
    if (engine::Slider* slider = newSkinProgressSlider.Get())
        slider->SetValue(std::clamp(float(progress.percent) / 100.0f, 0.1f, 1.0f), false);
    WriteText(newSkinProgressValueText, std::to_string(progress.percent) + "%");
    SkinUnlocked = progress.completes;
    ShowWidget(skinUnlockedWrapper1, false);

    // AnimateIn grows the elements to scale 1, so they have to start from 0 here.
    for (const auto* list : {&animatedElements1, &animatedElements2})
        for (const auto& element : *list) SetScaleNow(element, 0.0f);
    WriteText(currencyMainEarnedText, "0");
    WriteText(currencySecondEarnedText, "0");
    SetScaleNow(currencyMainUpperPanel, 0.0f);
    SetScaleNow(currencySecondUpperPanel, 0.0f);
    ShowWidget(giftSmokes, false);
    ShowWidget(wrapperPhase1, true);
    ShowWidget(wrapperPhase2, false);
    ShowWidget(buttonPhase2, true);
    ShowWidget(buttonCollectGift, false);
    ShowWidget(giftProgressWrapper, true);
    ShowWidget(giftUnlockedWrapper, false);
    // White but fully transparent; FadeText brings the labels in when their buttons are offered.
    for (const auto* text : {&noThanksButtonText, &giftCollectNoThanksButtonText})
        if (engine::Text* t = text->Get()) t->Color = {1.0f, 1.0f, 1.0f, 0.0f};
    EnableButton(noThanksButton, false);
    EnableButton(giftCollectNoThanksButton, false);
    ShowWidget(currencySecondWrapper, AnimateSecondCurrency);
    // The skin is picked now, although it is granted only in GrantGift. When there is none to pick
    // the flag is cleared, so from here on a true SkinUnlocked implies that UnlockedSkinResult
    // holds a skin entry.
    if (SkinUnlocked) {
        UnlockedSkinResult = Storage::GetRandomSkinToUnlock();
        if (!UnlockedSkinResult) SkinUnlocked = false;
    }
    // Fills XAmountText at once, so the first visible frame already shows an amount.
    CalculateXAmountMultiplier();
}

void LevelCompletedDialog_Full::InAnimationStarted() {
    BaseDialog::InAnimationStarted();
    engine::Transform* arrow = XCoinsArrow.Get();
    if (!arrow) return;
    // Starts at the left end, so that the endless back-and-forth tween covers the whole span from
    // -kArrowReach to kArrowReach. The height set in the template is kept.
    arrow->SetLocalPosition({-kArrowReach, arrow->LocalPosition().y, 0.0f});
    engine::Tweens::LocalMoveX(*arrow, kArrowReach, kArrowSweepTime)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void LevelCompletedDialog_Full::InAnimationEnded() {
    BaseDialog::InAnimationEnded();
    // The elements of the first phase stay at scale 0 until the dialog itself has finished
    // arriving.
    ShowPhase1();
}

void LevelCompletedDialog_Full::OutAnimationEnded() {
    BaseDialog::OutAnimationEnded();
    if (PlayerShopPreviewPlatform* platform = PlayerShopPreviewPlatform::Instance())
        platform->DisableCamera();
}

void LevelCompletedDialog_Full::Update() {
    BaseDialog::Update();
    // The multiplier is read about ten times a second, not every frame. The arrow may therefore
    // have moved on since the last reading, which is why XMoneyClicked takes a new one.
    if (engine::Time::time() > nextXCoinsArrowCheck) {
        nextXCoinsArrowCheck = engine::Time::time() + 0.1f;
        CalculateXAmountMultiplier();
    }
    if (engine::Input::GetKeyDown(engine::Key::Y)) ShowPhase1();
}

// Brings the elements in one after another, 0.3 s apart: the third starts at 0.6 s. Each one
// starts `drop` units below its resting place and rises while it grows; with a drop of 100, an
// element resting at y 40 starts at y -60.
void LevelCompletedDialog_Full::AnimateIn(const std::vector<engine::Ref<engine::GameObject>>& elements,
                                          float drop) {
    engine::Sequence s = OwnedSequence();
    for (size_t i = 0; i < elements.size(); ++i) {
        // The callback keeps a reference instead of a pointer, since the element may be gone when
        // its turn comes.
        engine::Ref<engine::GameObject> element = elements[i];
        s.InsertCallback(float(i) * 0.3f, [element, drop] {
            engine::GameObject* g = element.Get();
            if (!g) return;
            engine::Transform& t = g->transform();
            // The resting place is read when the callback runs, not when the sequence is built. It
            // has to be read before the element is moved down, because it is also the tween's
            // target.
            const glm::vec3 start = t.LocalPosition();
            t.SetLocalPosition(start - glm::vec3(0.0f, drop, 0.0f));
            engine::Tweens::LocalMove(t, start, 0.5f);
            engine::Tweens::Scale(t, 1.0f, 0.3f);
        });
    }
}

// Starts a count-up on a label and stores its routine in `running`. The earlier count under that
// handle is stopped first; otherwise two routines would write different numbers to the same label.
void LevelCompletedDialog_Full::Count(engine::RoutineHandle& running, const engine::Ref<engine::Text>& text,
                                      int64_t from, int64_t to, float time, const char* prefix) {
    StopRoutine(running);
    running = StartRoutine(MathUtils::MoneyCounter(from, to, text, time, prefix));
}

void LevelCompletedDialog_Full::ShowPhase1() {
    AnimateIn(animatedElements1, 100.0f);
    // Copied so the callback counts to the amounts as they were when the phase began.
    const int64_t e = CurrencyMainEarnedThisRound, g = CurrencySecondEarnedThisRound;
    engine::Sequence s = OwnedSequence();
    s.InsertCallback(0.3f, [this, e, g] {
        // A multiplier taken before this point already counts the read-outs to their end.
        if (!_phase1Completed) {
            Count(_mainCount, currencyMainEarnedText, 0, e, 1.0f, "+");
            if (AnimateSecondCurrency) Count(_secondCount, currencySecondEarnedText, 0, g, 0.7f, "+");
        }
        PlayFx(FxType::MONEY_COUNTER);
        StartRoutine(VibrationMgr::VibrateContinously(VibrationType::LightImpact, 5, 0.2f, 0.0f));
    });
    // Declining is offered late. The label fades in either way, but the button is enabled only
    // while the phase is still open, since CompletePhase1 may have disabled it by then.
    s.InsertCallback(kNoThanksDelay, [this] {
        FadeText(noThanksButtonText, 0.7f, 0.8f);
        if (!_phase1Completed) EnableButton(noThanksButton, true);
    });
}

// Maps the arrow's distance from the centre to a multiplier, alike on both sides, with each bound
// belonging to the outer zone: 89 gives 5, 90 gives 4, -200 gives 3 and 280 gives 2.
int32_t LevelCompletedDialog_Full::MultiplierAt(float x) {
    const float a = std::abs(x);
    if (a >= 280.0f) return 2;
    if (a >= 185.0f) return 3;
    if (a >= 90.0f) return 4;
    return 5;
}

// Chooses the marker by the zone and then by the sign of x: -200 gives leftX3 and 200 gives
// rightX3. The centre zone has one marker for both signs.
engine::Transform* LevelCompletedDialog_Full::MarkerAt(float x) const {
    switch (MultiplierAt(x)) {
        case 2:
            return (x < 0 ? leftX2 : rightX2).Get();
        case 3:
            return (x < 0 ? leftX3 : rightX3).Get();
        case 4:
            return (x < 0 ? leftX4 : rightX4).Get();
        default:
            return X5.Get();
    }
}

void LevelCompletedDialog_Full::CalculateXAmountMultiplier() {
    const engine::Transform* arrow = XCoinsArrow.Get();
    const float x = arrow ? arrow->LocalPosition().x : 0.0f;
    const int32_t prev = ArrowXCoinsMultiplier;
    ArrowXCoinsMultiplier = MultiplierAt(x);
    // Pulse and vibration come only when the arrow enters another zone. The marker grows for 0.12
    // s, holds for 0.16 s and shrinks for 0.2 s, so it is back at its size after 0.48 s.
    if (ArrowXCoinsMultiplier != prev) {
        if (engine::Transform* marker = MarkerAt(x)) {
            engine::Tweens::Scale(*marker, 1.2f, 0.12f);
            engine::Tweens::Scale(*marker, 1.0f, 0.2f).SetDelay(0.12f + 0.16f);
        }
        VibrationMgr::Vibrate(VibrationType::Selection);
    }
    // Rewritten even when the multiplier is unchanged, so the amount is also right on the first
    // call: 50 earned with the arrow at 3 shows 150.
    WriteText(XAmountText, MathUtils::FormatNumber(CurrencyMainEarnedThisRound * ArrowXCoinsMultiplier));
}

void LevelCompletedDialog_Full::XMoneyClicked() {
    if (_phase1Completed) return;
    // The arrow is stopped before the reading below, so the multiplier paid is the one it visibly
    // rests on.
    if (engine::Transform* arrow = XCoinsArrow.Get()) engine::Tweens::Kill(*arrow, false);
    CalculateXAmountMultiplier();
    // OnVideoReward chooses its branch by this type, so it has to be set before the call.
    AdManager::SetRewardedAdType(RewardedAdType::LVL_FINISHED_X_MONEY);
    OnVideoReward();
}

// Declining leaves RealXCoinsMultiplier at its starting value, because OnVideoReward is where the
// arrow's multiplier is copied into it.
void LevelCompletedDialog_Full::NoThanksClicked() {
    if (_phase1Completed) return;
    EnableButton(noThanksButton, false);
    TweenScale(noThanksButton, 0.0f, 0.2f);
    EnableButton(buttonPhase1, false);
    CompletePhase1();
}

// Common entry for both rewards of this dialog, told apart by the ad type set last. Other types
// are ignored.
void LevelCompletedDialog_Full::OnVideoReward() {
    switch (AdManager::CurrentRewardedAdType()) {
        case RewardedAdType::LVL_FINISHED_X_MONEY:
            if (_phase1Completed) return;
            PlayFx(FxType::DOUBLE_COINS);
            XCoinsAdWatched = true;
            // Fixed in its own member because Update goes on recalculating ArrowXCoinsMultiplier
            // after the choice.
            RealXCoinsMultiplier = ArrowXCoinsMultiplier;
            CompletePhase1();
            break;
        case RewardedAdType::LVL_FINISHED_CLAIM_GIFT:
            GrantGift();
            break;
        default:
            break;
    }
}

// Hands out the skin picked in Initialize and closes the dialog. The guards turn away a second
// press, a press during the closing and a world without a skin to give.
void LevelCompletedDialog_Full::GrantGift() {
    if (_giftGranted || _closing || !SkinUnlocked || !UnlockedSkinResult || !UnlockedSkinResult->skin) return;
    _giftGranted = true;
    const engine::Toggle* toggle = autoEquipToggle.Get();
    // The toggle on screen decides whether the skin is put on; a template without one falls back
    // to the stored setting.
    WorldReward::GrantGift(*UnlockedSkinResult, toggle ? toggle->IsOn() : Storage::AutoEquipSkins.Get());
    ShowWidget(giftCollectNoThanksButton, false);
    ShowWidget(buttonCollectGift, false);
    PlayFx(FxType::SHOP_WIN, 1.0f, 1.2f);
    HideDialog();
}

// Number of icons in a burst: `base` at multiplier 1, rising evenly to `base + span` at 5. With
// 100 earned, multiplier 3, span 40 and base 10 it is 200 * 40 / 400 + 10 = 30. The result is
// capped at the amount paid, so 3 coins at multiplier 1 send 3 icons, not 10.
int LevelCompletedDialog_Full::FlyingIcons(int64_t earned, int32_t multiplier, float span, float base) {
    // Zero earnings would make the divisor below zero.
    if (earned <= 0) return 0;
    const float e = float(earned), m = float(multiplier);
    const int n = int(std::trunc(((e * m - e) * span) / (5.0f * e - e) + base));
    return int(std::min<int64_t>(n, earned * multiplier));
}

void LevelCompletedDialog_Full::ScaleObject(const engine::Ref<engine::GameObject>& g, float to, float time) {
    TweenScale(g, to, time);
}

// Reached by taking the multiplier and by declining; the flag makes sure the reward is claimed
// once. The steps after the claim only show what has already been paid, on a timeline of about two
// and a half seconds.
void LevelCompletedDialog_Full::CompletePhase1() {
    if (_phase1Completed) return;
    _phase1Completed = true;
    const int64_t e = CurrencyMainEarnedThisRound, g = CurrencySecondEarnedThisRound;
    const int32_t m = RealXCoinsMultiplier;
    EnableButton(buttonPhase1, false);
    ShowWidget(buttonPhase1, false);
    EnableButton(noThanksButton, false);
    ShowWidget(noThanksButton, false);

    // Claimed before any animation, so the payment does not depend on the sequence below playing
    // to its end.
    WorldReward::Claim(e, AnimateSecondCurrency ? g : 0, m, gemStore);
    const int coins = FlyingIcons(e, m, 40.0f, 10.0f);
    const int gems = FlyingIcons(g, m, 22.0f, 8.0f);
    // The balance is read after the claim and the start of the count is worked back from it: a
    // balance of 1300 after 100 coins at multiplier 3 counts from 1000 to 1300. The start never
    // goes below 0.
    const int64_t mainTo = Storage::CurrencyMain.Get(), mainFrom = std::max<int64_t>(0, mainTo - e * m);
    // Without a gem store both ends are 0 and the read-out stays at 0.
    const int64_t secondTo = gemStore ? gemStore->Count : 0,
                  secondFrom = std::max<int64_t>(0, secondTo - g * m);
    WriteText(currencyMainUpperValue, MathUtils::FormatNumber(mainFrom));
    WriteText(currencySecondUpperValue, MathUtils::FormatNumber(secondFrom));

    engine::Sequence s = OwnedSequence();
    // Needed only with a multiplier; otherwise the first count-up already ends at the amount paid.
    // With 100 earned and multiplier 3 the label goes on from 100 to 300.
    if (XCoinsAdWatched)
        s.InsertCallback(0.0f, [this, e, g, m] {
            // A multiplier taken during the first count-up replaces it.
            Count(_mainCount, currencyMainEarnedText, e, e * m, 0.6f, "+");
            Count(_secondCount, currencySecondEarnedText, g, g * m, 0.6f, "+");
        });
    // The icons leave first, the upper panel grows in at 0.6 s and its value starts counting at
    // 1.1 s, so the balance rises after the panel has reached full size.
    s.InsertCallback(0.25f, [this, coins] {
        UICoinsAnimation* burst = currencyMainAnimation.Get();
        engine::Transform* target = currencyMainAnimationTarget.Get();
        if (burst && target) burst->Animate(*target, coins, 400.0f);
    });
    if (AnimateSecondCurrency)
        s.InsertCallback(0.45f, [this, gems] {
            UICoinsAnimation* burst = currencySecondAnimation.Get();
            engine::Transform* target = currencySecondAnimationTarget.Get();
            if (burst && target) burst->Animate(*target, gems, 100.0f);
        });
    s.InsertCallback(0.6f, [this] { ScaleObject(currencyMainUpperPanel, 1.0f, 0.3f); });
    if (AnimateSecondCurrency)
        s.InsertCallback(0.7f, [this] { ScaleObject(currencySecondUpperPanel, 1.0f, 0.3f); });
    s.InsertCallback(1.1f, [this, mainFrom, mainTo] {
        // A local, empty handle makes Count stop nothing; this label has no earlier count to
        // replace.
        engine::RoutineHandle upper;
        Count(upper, currencyMainUpperValue, mainFrom, mainTo, 0.8f, "");
        StartRoutine(VibrationMgr::VibrateContinously(VibrationType::MediumImpact, 6, 0.2f, 0.0f));
    });
    if (AnimateSecondCurrency)
        s.InsertCallback(1.2f, [this, secondFrom, secondTo] {
            engine::RoutineHandle upper;
            Count(upper, currencySecondUpperValue, secondFrom, secondTo, 0.8f, "");
        });
    // The first phase's elements shrink in turn, 0.15 s apart: the third starts at 2.1 s on this
    // timeline.
    s.InsertCallback(1.8f, [this] {
        for (size_t i = 0; i < animatedElements1.size(); ++i) {
            engine::Ref<engine::GameObject> element = animatedElements1[i];
            OwnedSequence().AppendInterval(float(i) * 0.15f).AppendCallback([element] {
                TweenScale(element, 0.0f, 0.3f);
            });
        }
    });
    // Switches the first wrapper off, so it comes after the shrinking has begun. The upper panels
    // leave shortly afterwards, one after the other.
    s.InsertCallback(2.2f, [this] { ShowPhase2(); });
    s.InsertCallback(2.3f, [this] { ScaleObject(currencySecondUpperPanel, 0.0f, 0.2f); });
    s.InsertCallback(2.4f, [this] { ScaleObject(currencyMainUpperPanel, 0.0f, 0.2f); });
}

void LevelCompletedDialog_Full::ShowPhase2() {
    ShowWidget(wrapperPhase1, false);
    ShowWidget(wrapperPhase2, true);
    AnimateIn(animatedElements2, 150.0f);
    PlayFx(FxType::PROGRESS_TICK, 0.5f, 1.5f);
    // Leaves the elements time to arrive before the bar starts to move.
    OwnedSequence().AppendInterval(0.7f).AppendCallback([this] { AnimateProgressSlider(); });
}

// Moves the bar and its text from the progress before this world to the progress after it, and
// reveals the gift when this world completes one.
void LevelCompletedDialog_Full::AnimateProgressSlider() {
    const WorldReward::GiftProgress p =
        WorldReward::GiftProgressFor(CompletedLevelNumber, ProgressPerLevel == 100);
    // Progress before this world: step 2 with a share of 20 gives 40. The bar then heads for 60
    // percent, mapped into the range 0.1 to 1 as 0.6 * 0.9 + 0.1 = 0.64.
    const int32_t base = p.step * ProgressPerLevel;
    if (engine::Slider* slider = newSkinProgressSlider.Get()) {
        engine::Ref<engine::Slider> ref(slider);
        const float to = float(base + ProgressPerLevel) / 100.0f * 0.9f + 0.1f;
        engine::Tweens::Value(
            slider->Value(), to, 1.5f,
            [ref](float v) {
                if (ref) ref->SetValue(v, false);
            },
            slider);
    }
    engine::Sequence s = OwnedSequence();
    // Ten text steps, 0.1 s apart: from 40 with a share of 20 they read 42, 44 and so on to 60.
    // The division is in whole numbers, so the last step meets the end exactly when the share is a
    // multiple of ten.
    for (int k = 0; k < 10; ++k)
        s.InsertCallback(float(k) * 0.1f, [this, base, k] {
            WriteText(newSkinProgressValueText,
                      std::to_string(base + (k + 1) * (ProgressPerLevel / 10)) + "%");
            // Continue silences the remaining ticks, while the text still runs on. The pitch
            // climbs from 1.0 to 1.9.
            if (!ContinuePhase2AlreadyClicked) PlayFx(FxType::PROGRESS_TICK, 1.0f, 1.0f + 0.1f * float(k));
        });
    if (!SkinUnlocked) return;
    // Falls together with the last text step, after which the percentage gives way to the unlocked
    // sign.
    s.InsertCallback(0.9f, [this] {
        ShowWidget(skinUnlockedWrapper1, true);
        PlayFx(FxType::GIFT_PROGRESS_COMPLETE);
        ShowWidget(newSkinProgressValueText, false);
        ShowWidget(giftSmokes, true);
        if (engine::Slider* slider = newSkinProgressSlider.Get()) {
            engine::Transform& t = slider->transform();
            // Width and height pulse endlessly with separately drawn durations, so the two drift
            // apart instead of swelling in step.
            engine::Tweens::ScaleX(t, 1.03f, engine::Random::Range(0.3f, 0.6f))
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo);
            engine::Tweens::ScaleY(t, 1.03f, engine::Random::Range(0.3f, 0.6f))
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo);
        }
    });
}

// Without a skin this closes the dialog. With one it changes to the gift view, where
// CollectGiftClicked or NoThanksGiftClicked ends the dialog.
void LevelCompletedDialog_Full::ContinuePhase2Clicked() {
    if (_closing) return;
    ContinuePhase2AlreadyClicked = true;
    if (!SkinUnlocked) return HideDialog();
    if (PlayerShopPreviewPlatform* platform = PlayerShopPreviewPlatform::Instance())
        if (SkinPreview_ActiveInactive* preview = platform->skinPreviewActiveInactive.Get())
            preview->ForceDisplaySkin(UnlockedSkinResult->id);
    ShowWidget(buttonPhase2, false);
    ShowWidget(buttonCollectGift, true);
    // Scaled to 0 in the same call that switches it on, so the button is not seen at full size
    // before it grows.
    SetScaleNow(buttonCollectGift, 0.0f);
    TweenScale(buttonCollectGift, 1.0f, 0.3f);
    ShowWidget(giftProgressWrapper, false);
    ShowWidget(giftUnlockedWrapper, true);
    SetScaleNow(giftUnlockedWrapper, 0.0f);
    if (engine::GameObject* gift = giftUnlockedWrapper.Get())
        engine::Tweens::Scale(gift->transform(), 1.0f, 0.7f).SetEase(engine::Ease::OutBack);
    PlayFx(FxType::SKIN_UNLOCK_LEVELCOMPLETED, 1.0f, 1.2f);
    // Real time, tied to the dialog: a closed dialog's call never runs.
    OwnedSequence()
        .AppendInterval(kGiftNoThanksDelay)
        .AppendCallback([this] {
            // The way to refuse the gift appears only after kGiftNoThanksDelay; Initialize left
            // its button disabled and its label transparent.
            FadeText(giftCollectNoThanksButtonText, 0.7f, 0.8f);
            EnableButton(giftCollectNoThanksButton, true);
        })
        .SetUpdate(true);
}

// Takes the same route as the coin multiplier: set the type, then let OnVideoReward reach
// GrantGift, whose guards absorb repeated presses.
void LevelCompletedDialog_Full::CollectGiftClicked() {
    AdManager::SetRewardedAdType(RewardedAdType::LVL_FINISHED_CLAIM_GIFT);
    OnVideoReward();
}

// Closes without calling GrantGift, so the picked skin is not handed out.
void LevelCompletedDialog_Full::NoThanksGiftClicked() {
    if (_closing) return;
    ShowWidget(giftCollectNoThanksButton, false);
    ShowWidget(buttonCollectGift, false);
    HideDialog();
}

void LevelCompletedDialog_Full::OnAutoEquipButtonClicked() {
    engine::Toggle* toggle = autoEquipToggle.Get();
    // Flips what the player sees; without a toggle it flips the stored setting. The result is
    // stored right away, so it holds even when no gift follows.
    const bool on = toggle ? !toggle->IsOn() : !Storage::AutoEquipSkins.Get();
    if (toggle) toggle->SetIsOn(on, false);
    Storage::AutoEquipSkins.Set(on);
}

// The single way out for every button. It starts loading the next level, begins the hide 0.3 s
// later and schedules the chests; _closing makes later calls return at once.
void LevelCompletedDialog_Full::HideDialog() {
    if (_closing) return;
    _closing = true;
    EnableButton(buttonPhase2, false);
    EnableButton(buttonCollectGift, false);
    if (GMgr* gmgr = GMgr::Instance()) gmgr->LoadLevel();
    OwnedSequence().AppendInterval(0.3f).AppendCallback([this] {
        if (AppMgr* app = AppMgr::Instance()) app->CheckInterstitialAd();
        Hide(false);
    });
    // Owned by the manager: the dialog is gone by then.
    if (DialogMgr* mgr = DialogMgr::Instance())
        engine::Tweens::Sequence(mgr).AppendInterval(kChestsDelay).AppendCallback([] {
            ChestsDialog::OpenIfDue();
        });
    // Raised while the dialog is still hiding, and after the chests were scheduled: DialogOpeners
    // begins its slightly longer wait for the attack here, which lets the chests open first.
    OnClose.Raise();
}
