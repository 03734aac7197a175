#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/storage.h"
#include "game/dialogs/base_dialog.h"
#include "game/ui/button_base.h"
#include "game/ui/ui_coins_animation.h"

class Resource;

// The reward for a finished world. Phase 1 counts up the coins (and gems), sweeps an arrow over
// the multiplier zones and credits the wallets once; phase 2 fills the gift slider and, on the
// world that completes it, offers a random locked helmet. Closing loads the next world.
class LevelCompletedDialog_Full final : public BaseDialog {
public:
    static constexpr float kArrowReach = 360.0f;
    static constexpr float kArrowSweepTime = 0.7f;
    static constexpr float kNoThanksDelay = 4.0f;
    static constexpr float kGiftNoThanksDelay = 3.0f;
    static constexpr float kChestsDelay = 0.7f;

    engine::Ref<engine::Text> newSkinProgressValueText;
    engine::Ref<engine::Slider> newSkinProgressSlider;
    engine::Ref<engine::GameObject> skinUnlockedWrapper1;
    engine::Ref<UICoinsAnimation> currencyMainAnimation;
    engine::Ref<UICoinsAnimation> currencySecondAnimation;
    engine::Ref<engine::Text> currencyMainEarnedText;
    engine::Ref<engine::Text> currencySecondEarnedText;
    std::vector<engine::Ref<engine::GameObject>> animatedElements1;
    std::vector<engine::Ref<engine::GameObject>> animatedElements2;
    engine::Ref<engine::Transform> currencyMainAnimationTarget;
    engine::Ref<engine::Transform> currencySecondAnimationTarget;
    engine::Ref<ButtonBase> buttonPhase1;
    engine::Ref<ButtonBase> buttonPhase2;
    engine::Ref<ButtonBase> noThanksButton;
    engine::Ref<ButtonBase> giftCollectNoThanksButton;
    engine::Ref<engine::Text> noThanksButtonText;
    engine::Ref<engine::Text> giftCollectNoThanksButtonText;
    engine::Ref<engine::Text> XAmountText;
    engine::Ref<engine::GameObject> wrapperPhase1;
    engine::Ref<engine::GameObject> wrapperPhase2;
    engine::Ref<engine::GameObject> currencyMainUpperPanel;
    engine::Ref<engine::GameObject> currencySecondUpperPanel;
    engine::Ref<engine::Text> currencyMainUpperValue;
    engine::Ref<engine::Text> currencySecondUpperValue;
    engine::Ref<engine::GameObject> giftProgressWrapper;
    engine::Ref<engine::GameObject> giftUnlockedWrapper;
    engine::Ref<ButtonBase> buttonCollectGift;
    engine::Ref<engine::GameObject> giftSmokes;
    engine::Ref<engine::Transform> XCoinsArrow;
    engine::Ref<engine::GameObject> currencySecondWrapper;
    engine::Ref<engine::GameObject> currencySecondInnerWrapper;
    engine::Ref<engine::Transform> leftX2, leftX3, leftX4, X5, rightX4, rightX3, rightX2;
    engine::Ref<engine::Toggle> autoEquipToggle;
    // The gems the HUD counts and the battle pays into; the claim adds the multiplier's share.
    ::Resource* gemStore = nullptr;

    bool AnimateSecondCurrency = false;
    int64_t CurrencyMainEarnedThisRound = 0;
    int64_t CurrencySecondEarnedThisRound = 0;
    int32_t ProgressPerLevel = 0;
    int32_t CompletedLevelNumber = 0;
    bool SkinUnlocked = false;
    std::optional<SkinResult> UnlockedSkinResult;
    // The multiplier under the arrow now, and the one the claim applied.
    int32_t ArrowXCoinsMultiplier = 1;
    int32_t RealXCoinsMultiplier = 1;
    bool XCoinsAdWatched = false;
    float nextXCoinsArrowCheck = 0.0f;
    bool ContinuePhase2AlreadyClicked = false;

    // The reward is closing and the next world loads behind the cover.
    engine::Event<> OnClose;

    static void Describe(engine::Fields<LevelCompletedDialog_Full>& f);
    // What the dialog cannot be left, or paid fairly, without.
    void CheckContent(engine::ContentCheck& check) const override;

    // The flag stands between the two amounts. bool and int64_t convert to each other silently, so
    // swapped arguments would still compile.
    void Initialize(int64_t currencyMainEarnedThisRound, bool animateSecondCurrency,
                    int64_t currencySecondEarnedThisRound);

    void XMoneyClicked();
    void NoThanksClicked();
    void ContinuePhase2Clicked();
    void CollectGiftClicked();
    void NoThanksGiftClicked();
    void OnAutoEquipButtonClicked();
    // Receives no argument, so what the video was watched for has to be read from state.
    void OnVideoReward() override;

    void ShowPhase1();
    void CalculateXAmountMultiplier();
    void CompletePhase1();
    void ShowPhase2();
    void AnimateProgressSlider();
    void HideDialog();

    // The multiplier under the arrow at local x, and the zone marker that lights up for it.
    static int32_t MultiplierAt(float x);
    engine::Transform* MarkerAt(float x) const;
    // Flying icons for an amount earned and the multiplier applied: 10 … 50 coins, 8 … 30 gems.
    static int FlyingIcons(int64_t earned, int32_t multiplier, float span, float base);
    bool Phase1Completed() const { return _phase1Completed; }
    bool Closing() const { return _closing; }

    float AnimationOutTime() const override { return 0.01f; }

protected:
    void InAnimationStarted() override;
    void InAnimationEnded() override;
    void OutAnimationEnded() override;
    void Update() override;

private:
    void AnimateIn(const std::vector<engine::Ref<engine::GameObject>>& elements, float drop);
    // Counts a read-out, replacing a count still running on it.
    void Count(engine::RoutineHandle& running, const engine::Ref<engine::Text>& text, int64_t from,
               int64_t to, float time, const char* prefix);
    void ScaleObject(const engine::Ref<engine::GameObject>& g, float to, float time);
    void GrantGift();

    engine::RoutineHandle _mainCount, _secondCount;
    bool _phase1Completed = false;
    bool _giftGranted = false;
    bool _closing = false;
};
