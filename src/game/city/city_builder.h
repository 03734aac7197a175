#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "game/core/date_time.h"
#include "game/core/singleton_behaviour.h"
#include "game/services/fx_type.h"

namespace engine {
class Animator;
class AudioSource;
class Camera;
class Image;
class Slider;
class Text;
}  // namespace engine
class BuildGround;
class BuildGroundManager;
class BuildPoint;
class BuilderCamera;
class BuilderPreviewPlatform;
class Building;
class ButtonBase;
class Resource;
class UICoinsAnimation;

// The city builder's screen. In build mode the player spends a hammer on one of three buildings
// for the next build point, earns city experience (ten levels) and collects each ground's coins
// once per refill period; in attack mode the same grounds show a rival's city, on which three
// bombs (and two more, once) are dropped for coins. Every entry rebuilds the city from the saved
// history, so nothing but the saved values survives between entries.
class CityBuilder final : public SingletonBehaviour<CityBuilder> {
public:
    static constexpr int64_t GROUND_COINS_REFILL_SECONDS = 3600;
    static constexpr int64_t DEVELOPER_REFILL_SECONDS = 60;
    static constexpr int64_t CURRENCY_PER_LEVEL_ADVANCE = 10;
    static constexpr int64_t CURRENCY_PER_GROUND_COINS_COLLECT = 3;
    static constexpr int64_t CURRENCY_PER_BOMB_DROP = 20;
    static constexpr int32_t GROUND_COUNT = 9;
    static constexpr int32_t EXPERIENCE_PER_BUILDING = 35;
    static constexpr int32_t MAX_LEVEL = 10;
    static constexpr int32_t DEVELOPER_HAMMERS = 15;
    static constexpr int32_t BOMBS_PER_ATTACK = 3;
    static constexpr int32_t EXTRA_BOMBS = 2;
    static constexpr int32_t MAX_EXPERIENCE = 1'000'000'000;
    static constexpr float BOMB_HEIGHT = 13.0f;
    static constexpr float BOMB_FALL_SECONDS = 1.1f;
    static constexpr float PREVIEW_SCALE = 0.14f;
    static constexpr float HAMMER_BLOWS_SECONDS = 1.0f;
    static constexpr const char* TAP_HAMMER_TEXT = "TAP HAMMER TO BUILD";
    static constexpr const char* TAP_BUILDING_TEXT = "TAP BUILDING TO BUILD";
    static constexpr const char* LEVEL_TEXT_PREFIX = "City Level ";
    static constexpr const char* HAMMER_OFFER_TEXT_PREFIX = "A HAMMER FOR ";

    bool AttackMode = true;
    engine::Ref<Building> lastAdvancedBuilding;
    engine::Ref<BuildGroundManager> buildGroundManager;
    engine::Ref<engine::GameObject> BuildButton;
    std::vector<engine::Ref<BuilderPreviewPlatform>> builderPreviewPlatformButtons;
    int32_t activeBuildIndex = 0;
    engine::Ref<BuilderCamera> builderCamera;
    engine::Ref<engine::GameObject> attackWrapper;
    engine::Ref<engine::GameObject> buildWrapper;
    engine::Ref<engine::GameObject> buttonsWrapper;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> tapToSelectGameobject;
    std::vector<engine::Ref<UICoinsAnimation>> uiCoinsAnimations;
    engine::Ref<engine::Text> currencyTextCoinsBuilder;
    engine::Ref<engine::Text> currencyTextCoinsAttack;
    engine::Ref<engine::Text> currencyTextHammers;
    engine::Ref<engine::Transform> uiCoinsAnimationTarget;
    std::vector<engine::Ref<engine::GameObject>> attackBombIcons;
    engine::Ref<engine::Text> nicknameText;
    engine::Ref<engine::Image> nicknameImage;
    engine::Ref<engine::Text> builderTitleText;
    int32_t BombsLeft = 0;
    int32_t BombsFired = 0;
    engine::Ref<engine::GameObject> buyKeysButton;
    engine::Ref<engine::GameObject> buyKeysNoThanksButton;
    engine::RoutineHandle buyKeysNoThanksButtonTween;
    bool BuyKeysAdWatched = false;
    std::vector<engine::Ref<UICoinsAnimation>> groundsUICoinsAnimations;
    engine::Ref<engine::Slider> expSlider;
    engine::Ref<engine::Text> expLevelText;
    engine::Ref<UICoinsAnimation> expUICoinsAnimation;
    engine::Ref<engine::AudioSource> progressTickAudioSource;
    engine::Ref<engine::GameObject> exitButton;
    // The hammer that strikes over each new building; its blows sound through its HammeringSound.
    engine::Ref<engine::Animator> hammerBlows;
    // The next construction number: how many buildings stand.
    int32_t BuildIndex = 0;
    // Once the hammers are spent, one more is offered for hammerGemPrice of these gems; greyed while
    // they fall short.
    ::Resource* gems = nullptr;
    int32_t hammerGemPrice = 25;
    engine::Ref<ButtonBase> hammerOfferButton;
    engine::Ref<engine::Text> hammerOfferText;

    // Raised by ExitClicked: whoever switched the builder on switches it off.
    engine::Event<> ExitRequested;

    static void Describe(engine::Fields<CityBuilder>& f);

    // City level (1 … 10) of an amount of experience.
    static int32_t GetLevelFromExperience(int32_t experience);
    // The experience at which a level ends.
    static int32_t GetExperienceRequiredForLevel(int32_t level);
    // How far through its level an amount of experience is, 0 … 1.
    static float CalculateTargetExpSliderValue(int32_t experience);
    static int32_t GetCurrentExpLevel();
    // The saved experience, kept within 0 … MAX_EXPERIENCE.
    static int32_t StoredExperience();

    // The main coins; adding stores them and refreshes the counters.
    static int64_t CurrencyValue();
    void AddCurrency(int64_t amount);

    // Every entry: mode, counters, refill, the city rebuilt from the saved history.
    void Initialize();
    void LoadData();
    void LoadStep(int32_t choice);
    void UpdateButtons();
    void RefreshCurrencyTexts();
    void RefreshBombsLeftIcons();
    void RefreshSelectedFrame(int32_t index);
    bool AllGroundsFullyBuilt() const;

    // Taps, each ignored when it does not fit the moment (a second tap, a stale button).
    void OnBuildSelectionButtonClicked(BuildGround& ground);
    void OnButtonClicked(int32_t index);
    void OnFinishBuildButtonClicked();
    void OnGroundCoinsClicked(BuildGround& ground);
    void OnBombClicked(BuildGround& ground);
    void BuyMoreBombsClicked();
    void OnBuyHammerClicked();
    void OnVideoReward();
    void ExitClicked();

    // Between the hammer's tap and the confirmation of a building.
    bool Choosing() const { return choosing_; }
    int64_t RefillSeconds() const { return refillSeconds_; }

protected:
    void SingletonAwake() override;
    void OnDestroy() override;

private:
    struct Gain {
        int32_t levelBefore = 0;
        int32_t levelAfter = 0;
        int32_t experience = 0;
        bool gained = false;
    };

    static bool DeveloperMode();
    void ResetAttack();
    void ShowExperience();
    void RefillGroundCoins();
    void SetBackground();
    void PickRival();
    void InitializeGrounds();
    void HideAllBuildings();
    int32_t SavedTotal() const;
    void StoreHistory(const std::vector<int32_t>& choices);
    int32_t BuildPointCount() const;
    void ArrangeGrounds();
    void ShuffleRivalGrounds();
    void ShowRandomBuildings();
    void OffsetInterfaces();
    void ShowGroundButtons(BuildGround& ground, bool all);
    void ShowHammerOffer(bool all);
    void UpdatePedestals();
    void ShowPicture(BuilderPreviewPlatform& pedestal, const Building* building);
    BuildPoint* ActivePoint() const;
    BuildGround* ActiveGround() const;
    bool CanBuild() const;
    Gain GainExperience();
    void AnimateExperience(const Gain& gain);
    void LevelUpStep(int32_t level);
    void SetTitle(const char* text);
    void StrikeHammer(const Building& building);
    engine::Routine PutHammerAway();
    void DropBomb(BuildGround& ground);
    void BombLanded(BuildGround& ground, UICoinsAnimation* coins);
    void BurstAt(UICoinsAnimation* coins, const BuildGround& ground, int amount, float radius);
    void Play(FxType fx, float volume, float pitch);
    engine::Routine PayoutFeedback(float pitch);
    engine::Routine AfterLastBomb();
    engine::Routine ShowNoThanksLater();

    void Listen();

    bool choosing_ = false;
    bool picked_ = false;
    int64_t refillSeconds_ = GROUND_COINS_REFILL_SECONDS;
    engine::Subscription videoReward_;
    // The taps of every ground's buttons and of the pedestals.
    std::vector<engine::Subscription> taps_;
};
