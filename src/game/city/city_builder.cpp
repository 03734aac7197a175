/*
 * Runs one screen in two modes: building up the player's own city with hammers, and bombing a
 * made-up rival city for coins. Initialize puts the screen back to its start and replays the saved
 * choices through the grounds; after that, taps on ground buttons and pedestals drive it. In build
 * mode a tap focuses a ground, a pedestal previews a choice and a confirm saves it, guarded by
 * choosing_ and picked_. In attack mode BombsLeft, BombsFired and BuyKeysAdWatched carry the round
 * to its end. Rewards are stored first, and the animations that follow only show them.
 */
#include "game/city/city_builder.h"

#include <algorithm>
#include <array>
#include <optional>

#include <glm/vec4.hpp>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/city/build_ground.h"
#include "game/city/build_ground_manager.h"
#include "game/city/build_point.h"
#include "game/city/builder_bomb.h"
#include "game/city/builder_camera.h"
#include "game/city/builder_platform_canvas.h"
#include "game/city/builder_preview_platform.h"
#include "game/city/building.h"
#include "game/core/const.h"
#include "game/core/developer_tools.h"
#include "game/core/game_settings.h"
#include "game/core/platform_utils.h"
#include "game/core/storage.h"
#include "game/rules/hammer_purchase.h"
#include "game/services/ad_manager.h"
#include "game/services/audio_manager.h"
#include "game/services/vibration_mgr.h"
#include "game/shared/game_pool.h"
#include "game/shared/resource.h"
#include "game/ui/button_base.h"
#include "game/ui/ui_coins_animation.h"

namespace {

// Where each level ends; level 10 runs on to the last entry's 2700 for the bar.
constexpr std::array<int32_t, 11> kLevelEnds = {0, 50, 150, 300, 500, 750, 1050, 1400, 1800, 2250, 2700};

// The divisor must stay a float: 200 / 255 in whole numbers would be 0 and the sky would turn
// black.
constexpr glm::vec4 kAttackSky{200 / 255.0f, 63 / 255.0f, 99 / 255.0f, 1.0f};
constexpr glm::vec4 kBuildSky{135 / 255.0f, 83 / 255.0f, 171 / 255.0f, 1.0f};
constexpr glm::vec4 kOfferColor{0.27f, 0.62f, 0.32f, 0.95f};
constexpr glm::vec4 kOfferShortColor{0.42f, 0.42f, 0.45f, 0.9f};
constexpr glm::vec4 kOfferTextShortColor{0.8f, 0.8f, 0.8f, 1.0f};
// World x of the outer columns of grounds, at -6 and +6; OffsetInterfaces compares against it.
constexpr float kEdgeColumnX = 6.0f;
constexpr int kRivalSwaps = 20;

// Does nothing for an unset reference, so callers can pass optional scene objects without a check.
void SetActive(const engine::Ref<engine::GameObject>& ref, bool active) {
    if (engine::GameObject* g = ref.Get()) g->SetActive(active);
}

// Stops what animates the transform and grows it from `from` to full size.
void Pop(engine::Transform& t, float from, float time, engine::Ease ease) {
    // Full size here is a scale of 1, so this suits interface elements but not building models,
    // which keep a default scale of their own. Without the tween system the end state is set at
    // once.
    if (!engine::Tweens::Find()) return t.SetLocalScale(glm::vec3(1.0f));
    engine::Tweens::Kill(t);
    t.SetLocalScale(glm::vec3(from));
    engine::Tweens::Scale(t, 1.0f, time).SetEase(ease);
}

template <class T>
const T* RandomEntry(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    // The index is valid only if the integer Range leaves out its upper end, since size() is one
    // past the last entry. The pointer refers into the caller's list and holds only while that
    // list is unchanged.
    return &list[size_t(engine::Random::Range(0, int(list.size())))];
}

}  // namespace

void CityBuilder::Describe(engine::Fields<CityBuilder>& f) {
    f.Field("AttackMode", &CityBuilder::AttackMode);
    f.Field("buildGroundManager", &CityBuilder::buildGroundManager);
    f.Field("BuildButton", &CityBuilder::BuildButton);
    f.Field("builderPreviewPlatformButtons", &CityBuilder::builderPreviewPlatformButtons,
            engine::Range{3, 3});
    f.Field("builderCamera", &CityBuilder::builderCamera);
    f.Field("attackWrapper", &CityBuilder::attackWrapper);
    f.Field("buildWrapper", &CityBuilder::buildWrapper);
    f.Field("buttonsWrapper", &CityBuilder::buttonsWrapper);
    f.Field("cam", &CityBuilder::cam);
    f.Field("tapToSelectGameobject", &CityBuilder::tapToSelectGameobject);
    f.Field("uiCoinsAnimations", &CityBuilder::uiCoinsAnimations);
    f.Field("currencyTextCoinsBuilder", &CityBuilder::currencyTextCoinsBuilder);
    f.Field("currencyTextCoinsAttack", &CityBuilder::currencyTextCoinsAttack);
    f.Field("currencyTextHammers", &CityBuilder::currencyTextHammers);
    f.Field("uiCoinsAnimationTarget", &CityBuilder::uiCoinsAnimationTarget);
    f.Field("attackBombIcons", &CityBuilder::attackBombIcons);
    f.Field("nicknameText", &CityBuilder::nicknameText);
    f.Field("nicknameImage", &CityBuilder::nicknameImage);
    f.Field("builderTitleText", &CityBuilder::builderTitleText);
    f.Field("buyKeysButton", &CityBuilder::buyKeysButton);
    f.Field("buyKeysNoThanksButton", &CityBuilder::buyKeysNoThanksButton);
    f.Field("groundsUICoinsAnimations", &CityBuilder::groundsUICoinsAnimations);
    f.Field("expSlider", &CityBuilder::expSlider);
    f.Field("expLevelText", &CityBuilder::expLevelText);
    f.Field("expUICoinsAnimation", &CityBuilder::expUICoinsAnimation);
    f.Field("progressTickAudioSource", &CityBuilder::progressTickAudioSource);
    f.Field("exitButton", &CityBuilder::exitButton);
    f.Field("hammerBlows", &CityBuilder::hammerBlows);
    f.Field("gems", &CityBuilder::gems);
    // The range starts at 1, which leaves a free or negative price outside it.
    f.Field("hammerGemPrice", &CityBuilder::hammerGemPrice, engine::Range{1, Storage::MAX_COUNT});
    f.Field("hammerOfferButton", &CityBuilder::hammerOfferButton);
    f.Field("hammerOfferText", &CityBuilder::hammerOfferText);
    f.Op("OnFinishBuildButtonClicked", &CityBuilder::OnFinishBuildButtonClicked);
    f.Op("BuyMoreBombsClicked", &CityBuilder::BuyMoreBombsClicked);
    f.Op("OnBuyHammerClicked", &CityBuilder::OnBuyHammerClicked);
    f.Op("ExitClicked", &CityBuilder::ExitClicked);
    f.Event("ExitRequested", &CityBuilder::ExitRequested);
}

void CityBuilder::SingletonAwake() {
    // Dropping any earlier subscription first keeps one reward event from being handled twice if
    // this runs again.
    videoReward_.Reset();
    videoReward_ = AdManager::OnVideoReward.Subscribe([this] { OnVideoReward(); });
}

void CityBuilder::OnDestroy() {
    // The callbacks capture this object, so they have to go before it does.
    videoReward_.Reset();
    taps_.clear();
}

// ---- experience ----

int32_t CityBuilder::GetLevelFromExperience(int32_t experience) {
    // Levels count from 1, and reaching an end exactly already gives the next level: 49 experience
    // is level 1, 50 is level 2 and 150 is level 3. The MAX_LEVEL test stops the climb, so the
    // table is not read past its end.
    int32_t level = 1;
    while (level < MAX_LEVEL && experience >= kLevelEnds[size_t(level)]) ++level;
    return level;
}

int32_t CityBuilder::GetExperienceRequiredForLevel(int32_t level) {
    // The experience at which the given level ends, so 0 gives 0 and 1 gives 50. Any level outside
    // the table's normal range, a negative one included, gets the last entry.
    if (level >= 0 && level < MAX_LEVEL) return kLevelEnds[size_t(level)];
    return kLevelEnds.back();
}

float CityBuilder::CalculateTargetExpSliderValue(int32_t experience) {
    // The share of the current level already covered. With 200 experience the level is 3, which
    // runs from 150 to 300, so the result is 50 / 150, about 0.33. The ends rise strictly, so the
    // divisor is not zero.
    const int32_t level = GetLevelFromExperience(experience);
    const int32_t from = GetExperienceRequiredForLevel(level - 1), to = GetExperienceRequiredForLevel(level);
    return float(experience - from) / float(to - from);
}

int32_t CityBuilder::StoredExperience() {
    // Passes 0 as the default and 0 to MAX_EXPERIENCE as the bounds, the range the level table
    // covers.
    return engine::Prefs::GetIntIn(Storage::BuilderExperience.propertyName, 0, 0, MAX_EXPERIENCE);
}

int32_t CityBuilder::GetCurrentExpLevel() {
    return GetLevelFromExperience(StoredExperience());
}

int64_t CityBuilder::CurrencyValue() {
    return Storage::CurrencyMain.Get();
}

// Goes through the refresh so that both coin counters follow the stored amount; code that changes
// CurrencyMain directly would have to refresh them itself.
void CityBuilder::AddCurrency(int64_t amount) {
    Storage::CurrencyMain.Add(amount);
    RefreshCurrencyTexts();
}

// ---- entry ----

bool CityBuilder::DeveloperMode() {
    return PlatformUtils::IsEditorPlatform() || DeveloperTools::DebugMode;
}

// The order matters. Listen finds the canvases that the later steps use, the grounds are
// initialized before the history is replayed on them, and the buttons are worked out only once the
// replay has settled which ground is active. ArrangeGrounds comes after the replay because in
// attack mode it covers the saved buildings with random ones.
void CityBuilder::Initialize() {
    Listen();
    // Waiting routines and tweens from an earlier visit would otherwise act on the new one, for
    // example by popping up the bomb offer.
    StopAllRoutines();
    if (engine::Tweens::Find()) engine::Tweens::Kill(this);
    SetActive(exitButton, !AttackMode);
    if (DeveloperMode()) {
        // Overwrites the stored hammer count, not just a copy for this visit, so developer mode
        // changes the save.
        Storage::Hammers.Set(DEVELOPER_HAMMERS);
        refillSeconds_ = DEVELOPER_REFILL_SECONDS;
    }
    ResetAttack();
    RefreshCurrencyTexts();
    if (BuilderCamera* camera = builderCamera.Get()) camera->Unfocus(true);
    ShowExperience();
    RefillGroundCoins();
    activeBuildIndex = 0;
    choosing_ = picked_ = false;
    SetBackground();
    if (AttackMode) PickRival();
    InitializeGrounds();
    LoadData();
    UpdateButtons();
    if (BuildGroundManager* manager = buildGroundManager.Get()) manager->ShowPlatforms(true, AttackMode);
    SetActive(tapToSelectGameobject, false);
    SetActive(BuildButton, false);
    SetActive(buttonsWrapper, false);
    // StopAllRoutines may have ended PutHammerAway before it hid the hammer, so it is hidden here
    // as well.
    if (engine::Animator* hammer = hammerBlows.Get()) hammer->gameObject().SetActive(false);
    ArrangeGrounds();
    SetTitle(TAP_HAMMER_TEXT);
}

// Starts a fresh round. The icons are refreshed last because they are drawn from BombsLeft, and
// the stale routine handle is cleared so that OnVideoReward cannot stop a routine of an earlier
// round through it.
void CityBuilder::ResetAttack() {
    BombsLeft = BOMBS_PER_ATTACK;
    BombsFired = 0;
    BuyKeysAdWatched = false;
    buyKeysNoThanksButtonTween = {};
    SetActive(buyKeysButton, false);
    SetActive(buyKeysNoThanksButton, false);
    RefreshBombsLeftIcons();
}

void CityBuilder::ShowExperience() {
    const int32_t level = GetCurrentExpLevel();
    if (engine::Text* text = expLevelText.Get()) text->SetText(LEVEL_TEXT_PREFIX + std::to_string(level));
    // At the last level the bar is shown full, whatever part of that level's range has been
    // covered.
    if (engine::Slider* slider = expSlider.Get())
        slider->SetValue(level > MAX_LEVEL - 1 ? 1.0f : CalculateTargetExpSliderValue(StoredExperience()),
                         false);
}

// Collected ground coins come back once the period has passed since the last refill; a refill
// time in the future cannot be right (a damaged value, a clock set back) and counts as passed.
void CityBuilder::RefillGroundCoins() {
    const Tarvex::DateTime now = Tarvex::DateTime::Now();
    const Tarvex::DateTime last = Storage::PreviousGroundCoinsRefillTime.Get();
    const double elapsed = double(now.ticks - last.ticks) / double(Tarvex::DateTime::TicksPerSecond);
    if (elapsed < 0) engine::Log::Warning("City builder: the last coin refill lies in the future; refilling");
    // Only a span between zero and the full period, both included, keeps the collected flags. A
    // negative span falls through to the refill, which also stores the present time and so
    // replaces the future one.
    if (elapsed >= 0 && elapsed <= double(refillSeconds_)) return;
    // Groups the new time with the cleared flags, so that the two are saved together.
    engine::Prefs::Group save;
    Storage::PreviousGroundCoinsRefillTime.Set(now);
    for (int32_t i = 0; i < GROUND_COUNT; ++i) Storage::GroundCoinsUsed.Set(i, false);
}

void CityBuilder::SetBackground() {
    if (engine::Camera* camera = cam.Get()) camera->BackgroundColor = AttackMode ? kAttackSky : kBuildSky;
}

// Flag and name are drawn independently of each other. An empty list leaves the picture or text as
// it was.
void CityBuilder::PickRival() {
    if (const auto* sprites = Tarvex::Constants::Const::Sprites())
        if (const std::string* flag = RandomEntry(sprites->flags))
            if (engine::Image* image = nicknameImage.Get()) image->Sprite = *flag;
    if (const std::string* name = RandomEntry(Tarvex::Constants::Const::Nicknames()))
        if (engine::Text* text = nicknameText.Get()) text->SetText(*name);
}

// Hears the grounds' buttons and the pedestals, once their objects are there.
void CityBuilder::Listen() {
    // A filled list means the buttons are already heard. Subscribing again on the next Initialize
    // would make one tap act twice.
    if (!taps_.empty()) return;
    if (const BuildGroundManager* manager = buildGroundManager.Get())
        for (const auto& ref : manager->Grounds) {
            BuildGround* g = ref.Get();
            if (!g) continue;
            // The canvas is kept in the ground, and the other methods reach it only through that
            // reference. A ground without a canvas is skipped here and simply has no buttons.
            g->builderPlatformCanvas = g->gameObject().GetComponentInChildren<BuilderPlatformCanvas>(true);
            BuilderPlatformCanvas* canvas = g->builderPlatformCanvas.Get();
            if (!canvas) continue;
            taps_.push_back(canvas->BuildClicked.Subscribe(
                [this](BuildGround& at) { OnBuildSelectionButtonClicked(at); }));
            taps_.push_back(canvas->BombClicked.Subscribe([this](BuildGround& at) { OnBombClicked(at); }));
            taps_.push_back(
                canvas->CoinsClicked.Subscribe([this](BuildGround& at) { OnGroundCoinsClicked(at); }));
        }
    for (const auto& ref : builderPreviewPlatformButtons)
        if (BuilderPreviewPlatform* pedestal = ref.Get())
            taps_.push_back(pedestal->Clicked.Subscribe([this](int32_t index) { OnButtonClicked(index); }));
}

void CityBuilder::InitializeGrounds() {
    BuildGroundManager* manager = buildGroundManager.Get();
    if (!manager) return;
    manager->Initialize();
    for (size_t i = 0; i < manager->Grounds.size(); ++i)
        if (BuildGround* g = manager->Grounds[i].Get()) {
            // The ground's place in the manager's list is its identity: it is the key of its
            // GroundCoinsUsed flag and picks its entry in groundsUICoinsAnimations. Reordering the
            // list would therefore attach saved flags to other grounds.
            g->GroundIndex = int32_t(i);
            g->Initialize();
        }
}

// ---- the saved history ----

void CityBuilder::LoadData() {
    // Replays the saved choices in order. The save holds only choice numbers, and which build
    // point each belongs to follows from the point that is active when its turn comes, so entries
    // cannot be replayed singly or out of order.
    BuildIndex = 0;
    // Clears previews that were never confirmed and a rival's random buildings, so that only what
    // the replay turns on is seen.
    HideAllBuildings();
    const int32_t total = SavedTotal();
    std::vector<int32_t> kept;
    for (int32_t k = 0; k < total; ++k) {
        const int32_t choice = Storage::BuiltBuildings.Get(k);
        const BuildPoint* point = ActivePoint();
        if (!point || !point->Choice(choice)) {
            engine::Log::Warning(
                "City builder: saved building {} chose {}, which its build point does not "
                "offer; skipped",
                k, choice);
            // A skipped entry does not advance the active point, so the next entry is tried on the
            // same one. A history of 0, 9, 2 where 9 is not offered becomes 0, 2, and the 2 lands
            // on the point that refused 9.
            continue;
        }
        LoadStep(choice);
        kept.push_back(choice);
    }
    // The comparison is with the stored total, not the clamped one, so a total out of range is
    // rewritten as well as a history with skipped entries.
    if (int32_t(kept.size()) != Storage::BuiltTotal.Get()) StoreHistory(kept);
    BuildIndex = int32_t(kept.size());
}

void CityBuilder::LoadStep(int32_t choice) {
    BuildGroundManager* manager = buildGroundManager.Get();
    BuildPoint* point = ActivePoint();
    Building* building = point ? point->Choice(choice) : nullptr;
    if (!manager || !building) return;
    building->gameObject().SetActive(true);
    // The manager's Build is the same call a confirmed purchase makes, but here nothing is
    // animated, spent or saved.
    lastAdvancedBuilding = manager->Build(choice);
    ++BuildIndex;
}

// The saved total, within 0 and the number of build points.
int32_t CityBuilder::SavedTotal() const {
    const int32_t saved = Storage::BuiltTotal.Get(), points = BuildPointCount();
    // With 12 build points, a saved 15 becomes 12 and a saved -1 becomes 0, so the replay loop has
    // a sane bound even for a damaged save.
    const int32_t total = std::clamp(saved, 0, points);
    if (total != saved)
        engine::Log::Warning("City builder: saved built total {} is outside 0 … {}; using {}", saved, points,
                             total);
    return total;
}

// Rewrites the history without the entries that could not be built, so construction numbers and
// the total agree again.
void CityBuilder::StoreHistory(const std::vector<int32_t>& choices) {
    // Entries move down to close the gaps. Old entries beyond the new total stay stored but are
    // not read, since the total bounds the replay; later purchases write over them.
    engine::Prefs::Group save;
    for (size_t k = 0; k < choices.size(); ++k) Storage::BuiltBuildings.Set(int32_t(k), choices[k]);
    Storage::BuiltTotal.Set(int32_t(choices.size()));
}

int32_t CityBuilder::BuildPointCount() const {
    const BuildGroundManager* manager = buildGroundManager.Get();
    // Counts the entries in each ground's list, including those whose reference is unset.
    int32_t n = 0;
    if (manager)
        for (const auto& ref : manager->Grounds)
            if (const BuildGround* g = ref.Get()) n += int32_t(g->BuildPoints.size());
    return n;
}

void CityBuilder::HideAllBuildings() {
    const BuildGroundManager* manager = buildGroundManager.Get();
    if (!manager) return;
    for (const auto& ground : manager->Grounds)
        if (const BuildGround* g = ground.Get())
            for (const auto& point : g->BuildPoints)
                if (const BuildPoint* p = point.Get())
                    for (const auto& b : p->Buildings)
                        if (Building* building = b.Get()) building->gameObject().SetActive(false);
}

BuildGround* CityBuilder::ActiveGround() const {
    const BuildGroundManager* manager = buildGroundManager.Get();
    return manager ? manager->ActiveGround.Get() : nullptr;
}

BuildPoint* CityBuilder::ActivePoint() const {
    const BuildGround* ground = ActiveGround();
    // A fully built ground offers no point, even if it still refers to one, so callers need only
    // test the result for null.
    return ground && !ground->IsFullyBuilt ? ground->ActiveBuildPoint.Get() : nullptr;
}

bool CityBuilder::AllGroundsFullyBuilt() const {
    const BuildGroundManager* manager = buildGroundManager.Get();
    // With no manager, or with no grounds that exist, the city counts as complete, which keeps the
    // hammer button and the hammer offer hidden.
    if (!manager) return true;
    return std::all_of(manager->Grounds.begin(), manager->Grounds.end(),
                       [](const engine::Ref<BuildGround>& g) { return !g.Get() || g->IsFullyBuilt; });
}

bool CityBuilder::CanBuild() const {
    // Needs a hammer in stock as well as a place to use it. This only allows the choosing to
    // start; the hammer itself is spent on confirming.
    return !AttackMode && Storage::Hammers.Get() > 0 && !AllGroundsFullyBuilt() && ActivePoint();
}

// ---- the rival's city and the grounds' places ----

void CityBuilder::ArrangeGrounds() {
    BuildGroundManager* manager = buildGroundManager.Get();
    if (!manager) return;
    if (AttackMode) {
        // The two attack helpers and OffsetInterfaces use the manager without checking it and rely
        // on the check above.
        ShuffleRivalGrounds();
        ShowRandomBuildings();
    } else {
        // Undoes the shuffle of an earlier attack, which moved the same ground objects.
        for (const auto& ref : manager->Grounds)
            if (BuildGround* g = ref.Get()) g->transform().SetLocalPosition(g->defaultLocalPosition);
    }
    // Runs after the grounds have their final places, because the offset depends on where each one
    // stands.
    OffsetInterfaces();
}

void CityBuilder::ShuffleRivalGrounds() {
    const auto& grounds = buildGroundManager->Grounds;
    if (grounds.empty()) return;
    // Swaps random pairs of positions, so the set of occupied places stays the same and no two
    // grounds end up on one spot. Drawing the same ground twice changes nothing. The list order
    // and GroundIndex are untouched.
    for (int i = 0; i < kRivalSwaps; ++i) {
        BuildGround* a = grounds[size_t(engine::Random::Range(0, int(grounds.size())))].Get();
        BuildGround* b = grounds[size_t(engine::Random::Range(0, int(grounds.size())))].Get();
        if (!a || !b) continue;
        const glm::vec3 pa = a->transform().Position();
        a->transform().SetPosition(b->transform().Position());
        b->transform().SetPosition(pa);
    }
}

void CityBuilder::ShowRandomBuildings() {
    for (const auto& ref : buildGroundManager->Grounds) {
        BuildGround* g = ref.Get();
        if (!g) continue;
        // The grounds are reused between visits, so the scale is put back to full for the new
        // rival.
        g->transform().SetLocalScale(glm::vec3(1.0f));
        for (const auto& point : g->BuildPoints) {
            const BuildPoint* p = point.Get();
            if (!p || p->Buildings.empty()) continue;
            // One choice is drawn for each build point and the others are turned off, which makes
            // the rival's city look complete whatever the player has built.
            const int32_t shown = engine::Random::Range(0, p->ChoiceCount());
            for (int32_t i = 0; i < p->ChoiceCount(); ++i)
                if (Building* b = p->Choice(i)) {
                    b->gameObject().SetActive(i == shown);
                    // Ends a pop left over from a preview, which could otherwise leave the model
                    // at a partial size.
                    b->Show();
                }
        }
    }
}

// The buttons over a ground in an edge column lean inwards, so they stay on screen.
void CityBuilder::OffsetInterfaces() {
    for (const auto& ref : buildGroundManager->Grounds) {
        const BuildGround* g = ref.Get();
        BuilderPlatformCanvas* canvas = g ? g->builderPlatformCanvas.Get() : nullptr;
        if (!canvas) continue;
        const float x = g->transform().Position().x;
        // A ground at x = -6 gets +1 and one at x = 6 gets -1, both towards the middle; the rest
        // get 0. The small tolerance absorbs rounding in the world position. Zero is written too,
        // since a shuffled ground may have left an edge column.
        const float offset = std::abs(x + kEdgeColumnX) < 0.01f   ? 1.0f
                             : std::abs(x - kEdgeColumnX) < 0.01f ? -1.0f
                                                                  : 0.0f;
        glm::vec3 p = canvas->transform().LocalPosition();
        p.x = offset;
        canvas->transform().SetLocalPosition(p);
    }
}

// ---- buttons and pedestals ----

void CityBuilder::UpdateButtons() {
    SetActive(attackWrapper, AttackMode);
    SetActive(buildWrapper, !AttackMode);
    // Worked out once and handed to the helpers, so that the ground buttons and the hammer offer
    // agree.
    const bool all = AllGroundsFullyBuilt();
    if (BuildGroundManager* manager = buildGroundManager.Get())
        for (const auto& ref : manager->Grounds)
            if (BuildGround* g = ref.Get()) ShowGroundButtons(*g, all);
    ShowHammerOffer(all);
    UpdatePedestals();
    // No choice is picked after a refresh, and -1 stands for that.
    RefreshSelectedFrame(-1);
}

void CityBuilder::ShowGroundButtons(BuildGround& ground, bool all) {
    BuilderPlatformCanvas* canvas = ground.builderPlatformCanvas.Get();
    if (!canvas) return;
    if (AttackMode) {
        // A ground can be bombed once in a round, so its button does not return after the hit.
        BuilderPlatformCanvas::Show(canvas->bombButton, !ground.WasBombed);
        BuilderPlatformCanvas::Show(canvas->buildButton, false);
        BuilderPlatformCanvas::Show(canvas->coinsButton, false);
        return;
    }
    // Only the active ground can show the hammer, and there it takes the place of the coins. With
    // no hammers left, the same ground can show its coins instead.
    const bool hammer = !all && Storage::Hammers.Get() > 0 && &ground == ActiveGround();
    BuilderPlatformCanvas::Show(canvas->bombButton, false);
    BuilderPlatformCanvas::Show(canvas->buildButton, hammer);
    BuilderPlatformCanvas::Show(canvas->coinsButton, !hammer && ground.AreCoinsReady());
}

void CityBuilder::ShowHammerOffer(bool all) {
    ButtonBase* button = hammerOfferButton.Get();
    if (!button) return;
    button->gameObject().SetActive(!AttackMode && !all && HammerPurchase::Offered());
    // The offer stays visible when the gems do not suffice, but is disabled and drawn in the short
    // colours. A missing gems reference counts as not affordable.
    const bool affordable = gems && HammerPurchase::Affordable(*gems, hammerGemPrice);
    button->SetButtonEnabled(affordable);
    button->ToggleGrey(affordable);
    if (engine::Image* back = button->GetComponent<engine::Image>())
        back->Color = affordable ? kOfferColor : kOfferShortColor;
    if (engine::Text* text = hammerOfferText.Get()) {
        text->SetText(HAMMER_OFFER_TEXT_PREFIX + std::to_string(hammerGemPrice));
        text->Color = affordable ? glm::vec4(1.0f) : kOfferTextShortColor;
    }
}

void CityBuilder::UpdatePedestals() {
    const BuildGround* ground = ActiveGround();
    const BuildPoint* point = ground ? ground->ActiveBuildPoint.Get() : nullptr;
    for (size_t i = 0; i < builderPreviewPlatformButtons.size(); ++i) {
        BuilderPreviewPlatform* pedestal = builderPreviewPlatformButtons[i].Get();
        if (!pedestal) continue;
        // The pedestal's place in the list is the choice number it shows. A point with two choices
        // leaves the third pedestal switched off and its picture cleared.
        const Building* building = point ? point->Choice(int32_t(i)) : nullptr;
        pedestal->gameObject().SetActive(building != nullptr);
        ShowPicture(*pedestal, building);
    }
}

void CityBuilder::ShowPicture(BuilderPreviewPlatform& pedestal, const Building* building) {
    // The old copy goes first, so that refreshing does not pile up pictures on the pedestal.
    // Passing no building just empties it.
    if (engine::GameObject* old = pedestal.previewGameobject.Get()) engine::Destroy(old);
    pedestal.previewGameobject = nullptr;
    if (!building || !building->previewTemplate) return;
    engine::GameObject* copy = building->previewTemplate.Instantiate(&pedestal.transform());
    if (!copy) return;
    engine::Transform& t = copy->transform();
    t.SetLocalScale(glm::vec3(PREVIEW_SCALE * building->previewScaleMultiplier));
    t.SetLocalPosition({0.0f, 0.01f, 0.0f});
    // Only the tilt around x is removed; the turn around y and z comes from the template.
    const glm::vec3 euler = t.LocalEulerAngles();
    t.SetLocalEulerAngles({0.0f, euler.y, euler.z});
    pedestal.previewGameobject = copy;
}

void CityBuilder::RefreshSelectedFrame(int32_t index) {
    // At most the pedestals carrying this index keep their frame, so choosing another one moves
    // it.
    for (const auto& ref : builderPreviewPlatformButtons)
        if (const BuilderPreviewPlatform* p = ref.Get())
            SetActive(p->selectedFrame, p->platformIndex == index);
}

void CityBuilder::RefreshCurrencyTexts() {
    const std::string coins = std::to_string(CurrencyValue());
    if (engine::Text* t = currencyTextCoinsBuilder.Get()) t->SetText(coins);
    if (engine::Text* t = currencyTextCoinsAttack.Get()) t->SetText(coins);
    if (engine::Text* t = currencyTextHammers.Get()) t->SetText(std::to_string(Storage::Hammers.Get()));
}

void CityBuilder::RefreshBombsLeftIcons() {
    // Icon i is lit while i is below BombsLeft: with two bombs left, icons 0 and 1 show.
    for (size_t i = 0; i < attackBombIcons.size(); ++i) SetActive(attackBombIcons[i], int32_t(i) < BombsLeft);
}

void CityBuilder::SetTitle(const char* text) {
    engine::Text* title = builderTitleText.Get();
    if (!title) return;
    title->SetText(text);
    Pop(title->transform(), 0.9f, 0.3f, engine::Ease::OutQuad);
}

// ---- build mode ----

void CityBuilder::OnBuildSelectionButtonClicked(BuildGround& ground) {
    // A second tap while choosing, a tap on a ground that is not next in line, or one without a
    // hammer is ignored.
    if (choosing_ || &ground != ActiveGround() || !CanBuild()) return;
    choosing_ = true;
    // The confirm needs a fresh pick, so one from an earlier choice must not count.
    picked_ = false;
    if (BuilderPlatformCanvas* canvas = ground.builderPlatformCanvas.Get())
        BuilderPlatformCanvas::Show(canvas->buildButton, false);
    if (BuilderCamera* camera = builderCamera.Get()) camera->FocusOnGround(ground);
    SetActive(buttonsWrapper, true);
    if (BuildGroundManager* manager = buildGroundManager.Get()) manager->HidePlatformsForBuild();
    if (!Storage::BuildTutorialShown.Get()) {
        // Stored as soon as the hint appears, so it shows once even if the player leaves before
        // picking.
        Storage::BuildTutorialShown.Set(true);
        SetActive(tapToSelectGameobject, true);
    }
    SetTitle(TAP_BUILDING_TEXT);
}

void CityBuilder::OnButtonClicked(int32_t index) {
    BuildPoint* point = ActivePoint();
    // Choice is checked for null here, which is what lets the code below use its result directly.
    // Nothing is spent or saved by a preview, so the player can switch freely.
    if (!choosing_ || !point || !point->Choice(index)) return;
    SetActive(tapToSelectGameobject, false);
    RefreshSelectedFrame(index);
    for (const auto& ref : point->Buildings)
        if (Building* b = ref.Get()) {
            b->gameObject().SetActive(false);
            // Each model is restarted from nothing, including those hidden, and only the picked
            // one is then turned on. Picking the same pedestal twice therefore plays its pop
            // again.
            b->Show();
            b->ShowAnimated();
        }
    point->Choice(index)->gameObject().SetActive(true);
    SetActive(BuildButton, true);
    activeBuildIndex = index;
    picked_ = true;
    VibrationMgr::Vibrate(VibrationType::MediumImpact);
    Play(FxType::SHOP_TICK, 0.3f, 1.5f);
}

void CityBuilder::OnFinishBuildButtonClicked() {
    BuildGround* ground = ActiveGround();
    if (!choosing_ || !picked_ || !ground) return;
    Gain gain;
    {
        // The hammer, the building it bought and what the building earns go in one write.
        engine::Prefs::Group save;
        // Spend comes first in the group: if no hammer can be taken, the method leaves before the
        // building or any experience is written.
        if (!Storage::Hammers.Spend(1)) return;
        // BuildIndex still points at the slot being filled. With three buildings it is 3, so the
        // choice goes to entry 3 and the total becomes 4; the counter itself moves on further
        // down.
        Storage::BuiltBuildings.Set(BuildIndex, activeBuildIndex);
        Storage::BuiltTotal.Set(BuildIndex + 1);
        gain = GainExperience();
    }
    // Cleared straight after the save, so a second tap on the confirm button cannot spend another
    // hammer.
    choosing_ = picked_ = false;
    RefreshCurrencyTexts();
    Play(FxType::BUILDER_BUILD_BUILDING, 1.0f, 1.0f);
    // The manager is known to exist here, because ActiveGround found a ground through it. Build
    // has to run before UpdateButtons, which asks for the active ground and point.
    lastAdvancedBuilding = buildGroundManager->Build(activeBuildIndex);
    if (Building* built = lastAdvancedBuilding.Get()) {
        built->ShowAnimated();
        StrikeHammer(*built);
    }
    ++BuildIndex;
    SetActive(BuildButton, false);
    UpdateButtons();
    SetActive(buttonsWrapper, false);
    if (BuilderCamera* camera = builderCamera.Get()) camera->Unfocus(false);
    if (BuildGroundManager* manager = buildGroundManager.Get()) manager->ShowPlatforms(false, AttackMode);
    SetTitle(TAP_HAMMER_TEXT);
    StartRoutine(VibrationMgr::VibrateContinously(VibrationType::MediumImpact, 3, 0.2f, 0.0f));
    if (gain.gained) AnimateExperience(gain);
}

void CityBuilder::OnBuyHammerClicked() {
    // Buy stands last in the chain, so gems are touched only when all other conditions hold.
    // Buying is refused while choosing because UpdateButtons would bring the hammer button back
    // and drop the frame around the picked pedestal.
    if (AttackMode || choosing_ || !gems || !HammerPurchase::Buy(*gems, hammerGemPrice)) return;
    RefreshCurrencyTexts();
    // The first hammer in stock can bring back the build button on the active ground, where the
    // coins button may have been showing.
    UpdateButtons();
    VibrationMgr::Vibrate(VibrationType::MediumImpact);
    Play(FxType::SHOP_TICK, 0.3f, 1.5f);
}

void CityBuilder::StrikeHammer(const Building& building) {
    engine::Animator* hammer = hammerBlows.Get();
    if (!hammer) return;
    // Moved before it is turned on, so it does not appear for a moment at the place of the last
    // strike.
    hammer->transform().SetPosition(building.transform().Position());
    hammer->gameObject().SetActive(true);
    hammer->Play("Blows");
    StartRoutine(PutHammerAway());
}

engine::Routine CityBuilder::PutHammerAway() {
    co_await engine::WaitForSeconds{HAMMER_BLOWS_SECONDS};
    if (engine::Animator* hammer = hammerBlows.Get()) hammer->gameObject().SetActive(false);
}

// Experience for one building, and the coins of a level reached; none at the last level.
CityBuilder::Gain CityBuilder::GainExperience() {
    Gain gain;
    const int32_t before = StoredExperience();
    gain.levelBefore = GetLevelFromExperience(before);
    // The top level returns with nothing stored, and the caller then skips the bar's animation.
    if (gain.levelBefore > MAX_LEVEL - 1) return gain;
    // Capped at the end of the table, so the last award before the cap may be smaller than usual.
    gain.experience = std::min(before + EXPERIENCE_PER_BUILDING, MAX_EXPERIENCE);
    gain.levelAfter = GetLevelFromExperience(gain.experience);
    gain.gained = true;
    Storage::BuilderExperience.Set(gain.experience);
    // Paid inside the caller's save group, not when the level-up animation plays, so cutting that
    // short does not lose the coins.
    if (gain.levelAfter != gain.levelBefore) AddCurrency(CURRENCY_PER_LEVEL_ADVANCE);
    return gain;
}

void CityBuilder::AnimateExperience(const Gain& gain) {
    engine::Slider* slider = expSlider.Get();
    if (!slider || !engine::Tweens::Find()) return;
    // The tweens outlive this call, so the setter holds a reference and checks it at every step,
    // in case the slider has gone.
    engine::Ref<engine::Slider> bar(slider);
    auto set = [bar](float v) {
        if (engine::Slider* s = bar.Get()) s->SetValue(v, false);
    };
    const float target = CalculateTargetExpSliderValue(gain.experience);
    // Tied to this object, so the Kill(this) in Initialize can end a bar that is still moving.
    engine::Sequence s = engine::Tweens::Sequence(this);
    if (gain.levelAfter == gain.levelBefore) {
        s.Insert(
            0.0f,
            engine::Tweens::Value(slider->Value(), target, 1.6f, set, this).SetEase(engine::Ease::Linear));
    } else {
        // On a level-up the bar fills in 0.8 seconds, is emptied by LevelUpStep and then rises to
        // the new share, 1.6 seconds in all, as without one. Reaching 170 experience, for
        // instance, ends at 20 / 150, about 0.13, of level 3.
        s.Insert(0.0f,
                 engine::Tweens::Value(slider->Value(), 1.0f, 0.8f, set, this).SetEase(engine::Ease::Linear));
        s.InsertCallback(0.8f, [this, level = gain.levelAfter] { LevelUpStep(level); });
        s.Insert(0.8f, engine::Tweens::Value(0.0f, target, 0.8f, set, this).SetEase(engine::Ease::Linear));
    }
    // Ten ticks 0.17 seconds apart: the last falls at 1.53 seconds, just inside the bar's 1.6,
    // with the pitch climbing from 1.0 to 1.9. The sound setting is read at each tick, so turning
    // it off midway silences the rest.
    for (int i = 0; i < 10; ++i)
        s.InsertCallback(0.17f * float(i), [this, i] {
            const GameSettings* settings = GameSettings::Instance();
            if (settings && !settings->SoundEnabled) return;
            if (engine::AudioSource* tick = progressTickAudioSource.Get()) {
                tick->Pitch = 1.0f + float(i) * 0.1f;
                tick->Play();
            }
        });
}

void CityBuilder::LevelUpStep(int32_t level) {
    // Runs when the bar is full. The level text changes only now, so until then it shows the old
    // level beside the filling bar. The coins flying here are for show and their number is random;
    // the payment was made earlier.
    if (engine::Slider* slider = expSlider.Get()) slider->SetValue(0.0f, false);
    if (engine::Text* text = expLevelText.Get()) {
        Pop(text->transform(), 0.0f, 0.5f, engine::Ease::OutElastic);
        text->SetText(LEVEL_TEXT_PREFIX + std::to_string(level));
    }
    Play(FxType::BUILDER_COLLECT_COIN, 1.0f, 1.0f);
    if (UICoinsAnimation* coins = expUICoinsAnimation.Get())
        if (engine::Transform* target = uiCoinsAnimationTarget.Get())
            coins->Animate(*target, engine::Random::Range(10, 30), engine::Random::Range(200.0f, 350.0f));
    StartRoutine(PayoutFeedback(1.1f));
}

// ---- ground coins ----

void CityBuilder::OnGroundCoinsClicked(BuildGround& ground) {
    // The stored flag, not the button, says whether these coins are still there: a second tap in
    // the same frame or during a flight finds it set.
    if (AttackMode || !ground.AreCoinsReady()) return;
    {
        // Flag and payment are saved together, so that stored coins cannot be gained while the
        // ground still counts as uncollected.
        engine::Prefs::Group save;
        Storage::GroundCoinsUsed.Set(ground.GroundIndex, true);
        AddCurrency(CURRENCY_PER_GROUND_COINS_COLLECT);
    }
    if (BuilderPlatformCanvas* canvas = ground.builderPlatformCanvas.Get())
        BuilderPlatformCanvas::Show(canvas->coinsButton, false);
    // The cast turns a negative index into a huge number, which the size check then rejects.
    // Without a matching animation the coins are still paid and only the flight is left out.
    const size_t i = size_t(ground.GroundIndex);
    UICoinsAnimation* coins =
        i < groundsUICoinsAnimations.size() ? groundsUICoinsAnimations[i].Get() : nullptr;
    BurstAt(coins, ground, engine::Random::Range(2, 7), engine::Random::Range(100.0f, 250.0f));
    VibrationMgr::Vibrate(VibrationType::HeavyImpact);
    Play(FxType::BUILDER_COLLECT_COIN, 1.0f, 1.0f);
    StartRoutine(PayoutFeedback(1.0f));
}

// Moves the burst to where the ground is on screen and flies it to the coin counter.
void CityBuilder::BurstAt(UICoinsAnimation* coins, const BuildGround& ground, int amount, float radius) {
    const engine::Camera* camera = cam.Get();
    engine::Transform* target = uiCoinsAnimationTarget.Get();
    if (!coins || !camera || !target) return;
    // World and interface count y from opposite ends: a point at y = 400 on a screen 1920 high
    // goes to 1520. If the ground has no screen point, the burst starts from wherever it was last.
    if (const std::optional<glm::vec2> at = camera->WorldToScreenPoint(ground.transform().Position()))
        coins->transform().SetPosition({at->x, float(engine::Screen::height()) - at->y, 0.0f});
    coins->Animate(*target, amount, radius);
}

engine::Routine CityBuilder::PayoutFeedback(float pitch) {
    // Waits in real time, so a slowed or paused game clock does not hold the feedback back. It
    // pays nothing itself.
    co_await engine::WaitForSecondsRealtime{1.0f};
    StartRoutine(VibrationMgr::VibrateContinously(VibrationType::HeavyImpact, 3, 0.2f, 0.0f));
    Play(FxType::MONEY_COUNTER_SHORT, 1.0f, pitch);
}

// ---- attack mode ----

void CityBuilder::OnBombClicked(BuildGround& ground) {
    if (!AttackMode || BombsLeft <= 0 || ground.WasBombed) return;
    // The coins are paid on the tap, so leaving while the bomb is still falling does not lose
    // them.
    AddCurrency(CURRENCY_PER_BOMB_DROP);
    // Marked before the fall, not on impact, so that a second tap on the same ground cannot use
    // another bomb.
    ground.WasBombed = true;
    --BombsLeft;
    ++BombsFired;
    RefreshBombsLeftIcons();
    if (BuilderPlatformCanvas* canvas = ground.builderPlatformCanvas.Get())
        BuilderPlatformCanvas::Show(canvas->bombButton, false);
    DropBomb(ground);
    if (BombsLeft > 0) return;
    // With no bombs left, the grounds not yet hit lose their buttons too; OnVideoReward gives them
    // back if more bombs come.
    if (const BuildGroundManager* manager = buildGroundManager.Get())
        for (const auto& ref : manager->Grounds)
            if (const BuildGround* g = ref.Get())
                if (BuilderPlatformCanvas* canvas = g->builderPlatformCanvas.Get())
                    BuilderPlatformCanvas::Show(canvas->bombButton, false);
    StartRoutine(AfterLastBomb());
}

void CityBuilder::DropBomb(BuildGround& ground) {
    GamePool* pool = GamePool::Instance();
    engine::GameObject* g = pool ? pool->Spawn(BuilderBomb::POOL_NAME) : nullptr;
    BuilderBomb* bomb = g ? g->GetComponent<BuilderBomb>() : nullptr;
    // Takes the animations in turn, so that bursts close together do not share one. BombsFired has
    // already been raised: with three animations, bombs 1, 2 and 3 use entries 1, 2 and 0.
    UICoinsAnimation* coins = uiCoinsAnimations.empty()
                                  ? nullptr
                                  : uiCoinsAnimations[size_t(BombsFired) % uiCoinsAnimations.size()].Get();
    const glm::vec3 at = ground.transform().Position();
    Play(FxType::BOMB_MISSILE, 1.0f, 1.0f);
    // The landing happens later, when the screen may be closed or the objects gone, so it holds
    // references and checks them instead of keeping plain pointers.
    engine::Ref<CityBuilder> self(this);
    engine::Ref<BuildGround> target(&ground);
    engine::Ref<UICoinsAnimation> burst(coins);
    auto landed = [self, target, burst] {
        CityBuilder* builder = self.Get();
        BuildGround* hit = target.Get();
        if (builder && hit && builder->gameObject().ActiveInHierarchy())
            builder->BombLanded(*hit, burst.Get());
    };
    // If no bomb can be had from the pool, the hit happens at once, so the round goes on without
    // the fall.
    if (!bomb) return landed();
    g->transform().SetPosition(at + glm::vec3(0.0f, BOMB_HEIGHT, 0.0f));
    bomb->Drop(at, BOMB_FALL_SECONDS, landed);
}

void CityBuilder::BombLanded(BuildGround& ground, UICoinsAnimation* coins) {
    Play(FxType::BOMB_HIT, 1.0f, 1.0f);
    ground.Toggle(false, true);
    BurstAt(coins, ground, engine::Random::Range(3, 9), engine::Random::Range(200.0f, 400.0f));
    VibrationMgr::Vibrate(VibrationType::HeavyImpact);
    Play(FxType::BUILDER_COLLECT_COIN, 1.0f, 1.0f);
    StartRoutine(PayoutFeedback(1.1f));
}

engine::Routine CityBuilder::AfterLastBomb() {
    co_await engine::WaitForSecondsRealtime{1.3f};
    // Extra bombs may have been granted during the wait, in which case the round is not over and
    // the offer must not appear.
    if (BombsLeft != 0) co_return;
    // The extra bombs are used up as well, so there is nothing more to offer and the screen asks
    // to close, 3.3 seconds after the last tap.
    if (BuyKeysAdWatched) {
        co_await engine::WaitForSecondsRealtime{2.0f};
        ExitClicked();
        co_return;
    }
    if (engine::GameObject* offer = buyKeysButton.Get()) {
        offer->SetActive(true);
        Pop(offer->transform(), 0.0f, 0.3f, engine::Ease::OutQuad);
    }
    // The handle is kept so that accepting the offer can stop the refusal button, which appears
    // four seconds after the offer, from popping up amid the extra bombs.
    buyKeysNoThanksButtonTween = StartRoutine(ShowNoThanksLater());
}

engine::Routine CityBuilder::ShowNoThanksLater() {
    co_await engine::WaitForSecondsRealtime{4.0f};
    if (engine::GameObject* refuse = buyKeysNoThanksButton.Get()) {
        refuse->SetActive(true);
        Pop(refuse->transform(), 0.0f, 0.3f, engine::Ease::OutQuad);
    }
}

void CityBuilder::BuyMoreBombsClicked() {
    // The type has to be set first, because OnVideoReward ignores any other kind of reward. The
    // grant follows at once, and a reward event arriving later finds BuyKeysAdWatched set and does
    // nothing.
    AdManager::SetRewardedAdType(RewardedAdType::BUY_MORE_BOMBS);
    OnVideoReward();
}

// The two extra bombs, once per attack and only once the first three are gone.
void CityBuilder::OnVideoReward() {
    if (AdManager::CurrentRewardedAdType() != RewardedAdType::BUY_MORE_BOMBS) return;
    // The subscription lasts until the object is destroyed, so events can also come in build mode
    // or while the screen is hidden.
    if (!AttackMode || BuyKeysAdWatched || BombsLeft != 0 || !gameObject().ActiveInHierarchy()) return;
    StopRoutine(buyKeysNoThanksButtonTween);
    SetActive(buyKeysButton, false);
    SetActive(buyKeysNoThanksButton, false);
    BuyKeysAdWatched = true;
    BombsLeft = EXTRA_BOMBS;
    RefreshBombsLeftIcons();
    if (const BuildGroundManager* manager = buildGroundManager.Get())
        for (const auto& ref : manager->Grounds)
            if (const BuildGround* g = ref.Get(); g && !g->WasBombed)
                if (BuilderPlatformCanvas* canvas = g->builderPlatformCanvas.Get()) {
                    canvas->gameObject().SetActive(true);
                    BuilderPlatformCanvas::Show(canvas->bombButton, true);
                }
    // Leaves before the icons are shrunk to nothing, since without tweens nothing would grow them
    // again.
    if (!engine::Tweens::Find()) return;
    engine::Sequence s = engine::Tweens::Sequence(this);
    // The first two icons grow one after the other, at 0 and 0.3 seconds, and the bound covers a
    // shorter icon list.
    for (size_t i = 0; i < std::min<size_t>(2, attackBombIcons.size()); ++i)
        if (engine::GameObject* icon = attackBombIcons[i].Get()) {
            icon->transform().SetLocalScale(glm::vec3(0.0f));
            s.Insert(0.3f * float(i),
                     engine::Tweens::Scale(icon->transform(), 1.0f, 1.0f).SetEase(engine::Ease::OutElastic));
        }
    s.InsertCallback(0.3f, [this] { Play(FxType::COLLECT_COIN, 1.0f, 1.0f); });
    s.InsertCallback(0.6f, [this] { Play(FxType::COLLECT_COIN, 1.0f, 1.1f); });
}

void CityBuilder::ExitClicked() {
    // Only announces the wish to leave; closing the screen is up to whoever listens. Both the exit
    // button and the end of the extra bombs come through here.
    ExitRequested.Raise();
}

void CityBuilder::Play(FxType fx, float volume, float pitch) {
    // Without an audio manager the effect is skipped, so callers need no check of their own.
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(fx, FxPlayMode::FRAME, volume, pitch);
}
