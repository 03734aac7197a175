/*
 * Numbers the stations, creates the battle for the stored world number and moves to the next world
 * when the battle's last wave is won. SingletonAwake collects and numbers, then Start creates the
 * battle. A win arrives through Arena::OnAllWavesEnded, covers the screen and starts
 * AdvanceRoutine, which stores the move, resets player and buildings, uncovers the screen and
 * raises OnWorldAdvanced. Storage::LevelTotal is the shared state: label, battle template and
 * colour theme are derived from it, so it has to be stored before they are refreshed.
 */
#include "game/world/level.h"

#include <algorithm>

#include "engine/content/content.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/prefs.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/core/const.h"
#include "game/core/core_events.h"
#include "game/core/storage.h"
#include "game/economy/deliverable.h"
#include "game/economy/resource_generator.h"
#include "game/economy/upgrade_data.h"
#include "game/player/player_controller.h"
#include "game/rules/world_reward.h"
#include "game/services/audio_manager.h"
#include "game/shared/content_warning.h"
#include "game/ui/screen_load_transition.h"
#include "game/world/arena.h"

namespace {

using Tarvex::Constants::Const;
using MaterialNames = std::vector<std::string>;

// Returns null without a content system, for an unknown name or for an asset that is no material;
// Dress takes null as "leave the renderers as they are".
engine::Material* FindMaterial(const std::string& name) {
    auto* content = engine::Runtime::Current().GetSystem<engine::Content>();
    if (!content || !content->HasAsset(name)) return nullptr;
    return dynamic_cast<engine::Material*>(&content->LoadAsset(name, typeid(engine::Material)));
}

bool Wears(const engine::MeshRenderer& r, const std::string& materialName) {
    return r.SharedMaterial && r.SharedMaterial->Name() == materialName;
}

void Dress(const std::vector<engine::Ref<engine::MeshRenderer>>& renderers, engine::Material* material) {
    if (!material) return;
    for (const auto& ref : renderers)
        if (engine::MeshRenderer* r = ref.Get()) r->SharedMaterial = material;
}

template <class T>
std::vector<engine::Ref<T>> Collect(const engine::GameObject& root) {
    std::vector<engine::Ref<T>> out;
    for (T* c : root.GetComponentsInChildren<T>(true)) out.emplace_back(c);
    return out;
}

std::vector<engine::Ref<engine::MeshRenderer>> CollectWearing(const engine::GameObject& root,
                                                              const MaterialNames& names) {
    std::vector<engine::Ref<engine::MeshRenderer>> out;
    if (names.empty()) return out;
    // Themed renderers are recognised by the first name of the list, so the scene has to wear
    // theme 0 when this runs. SingletonAwake therefore collects before Start applies the stored
    // world's theme.
    for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>(true))
        if (Wears(*r, names[0])) out.emplace_back(r);
    return out;
}

template <class T>
void Number(const std::vector<engine::Ref<T>>& list) {
    // An empty reference still uses up its number: in a list of A, null, C the IDs are 0 and 2, so
    // clearing one entry does not shift the later ones.
    for (size_t i = 0; i < list.size(); ++i)
        if (T* item = list[i].Get()) item->ID = static_cast<int32_t>(i);
}

// Null both for a missing object and for one without an Arena, so callers handle "no battle" in
// one test.
Arena* BattleOf(const engine::Ref<engine::GameObject>& arena) {
    engine::GameObject* g = arena.Get();
    return g ? g->GetComponent<Arena>() : nullptr;
}

}  // namespace

void Level::Describe(engine::Fields<Level>& f) {
    f.Field("Deliverables", &Level::Deliverables);
    f.Field("UpgradeDatas", &Level::UpgradeDatas);
    f.Field("ResourceGenerators", &Level::ResourceGenerators);
    f.Field("ForegroundRenderers", &Level::ForegroundRenderers);
    f.Field("BackgroundRenderers", &Level::BackgroundRenderers);
    f.Field("WaterRenderers", &Level::WaterRenderers);
    f.Field("TowerDefenses", &Level::TowerDefenses);
    f.Field("TowerPrefabs", &Level::TowerPrefabs);
    f.Field("WoodGenerator", &Level::WoodGenerator);
    f.Field("MineralGenerator", &Level::MineralGenerator);
    f.Field("Market", &Level::Market);
    f.Field("LabObject", &Level::LabObject);
    f.Field("WoodCarrier", &Level::WoodCarrier);
    f.Field("IronGenerator", &Level::IronGenerator);
    f.Field("CrystalGenerator", &Level::CrystalGenerator);
    f.Field("BattleButton", &Level::BattleButton);
    f.Field("LevelText", &Level::LevelText);
    f.Event("OnWorldLoaded", &Level::OnWorldLoaded);
    f.Event("OnAfterWorldLoaded", &Level::OnAfterWorldLoaded);
    f.Event("OnNextWorldLoaded", &Level::OnNextWorldLoaded);
    f.Event("OnWorldAdvanced", &Level::OnWorldAdvanced);
    f.Event("BattleStarted", &Level::BattleStarted);
}

int Level::TowerDefenseIndex(int levelTotal, int templateCount) {
    if (templateCount <= 0) return -1;
    // With 3 templates, totals 0, 1, 2 and 7 give 0, 1, 2 and 2; a negative total gives 0.
    return std::clamp(levelTotal, 0, templateCount - 1);
}

int Level::ThemeIndex(int levelTotal, int themeCount) {
    if (themeCount <= 0) return -1;
    // With 3 themes, totals 0 to 6 give 0, 0, 1, 1, 2, 2, 0; a negative total counts as 0.
    return (std::max(levelTotal, 0) / 2) % themeCount;
}

std::string Level::LevelLabel(int levelTotal) {
    // The stored total is 0-based, so total 0 reads "World 1".
    return LEVEL_TEXT_PREFIX + std::to_string(levelTotal + 1);
}

// Runs before GMgr (core/execution_order.h), so the numbers exist before the first-launch
// reset saves any site, and before any site, generator or station reads its key.
void Level::SingletonAwake() {
    _allWavesEnded = Arena::OnAllWavesEnded.Subscribe([this] { OnPlayerAdvancingLevel(); });
    CollectData(false);
    // Has to follow CollectData, since the IDs are positions in the lists it fills.
    NumberStations();
    SetBuildingsActive(false);
    Load();
}

void Level::Start() {
    LoadTowerDefense();
}

void Level::OnDestroy() {
    // The event is static and the handler captures this object, so the subscription must end with
    // it.
    _allWavesEnded.Reset();
}

void Level::NumberStations() {
    Number(Deliverables);
    Number(ResourceGenerators);
    Number(UpgradeDatas);
}

void Level::Load() {
    if (engine::Text* label = LevelText.Get()) label->SetText(LevelLabel(Storage::LevelTotal.Get()));
}

void Level::StartWaveClicked() {
    Arena* battle = BattleOf(CurrentTowerDefense);
    if (!battle) {
        engine::Log::Warning("Level: this world has no battle to start a wave in");
        return;
    }
    battle->StartWave();
    // Raised after StartWave has returned, and not at all when there is no battle.
    BattleStarted.Raise();
}

void Level::LoadTowerDefense() {
    if (engine::GameObject* old = CurrentTowerDefense.Get()) engine::Destroy(old);
    // Cleared at once, so that without a template for the new world nothing below reaches the old
    // arena.
    CurrentTowerDefense = nullptr;
    const int w = TowerDefenseIndex(Storage::LevelTotal.Get(), int(TowerDefenses.size()));
    if (w >= 0) {
        // Under the world, so the bounce of a placed tower reaches the battlefield too.
        CurrentTowerDefense = TowerDefenses[size_t(w)].Instantiate(&transform());
        if (Arena* battle = BattleOf(CurrentTowerDefense)) battle->PrepareWave();
    }
    // Comes last because it also dresses the renderers of the battle just created.
    UpdateColorTheme();
}

void Level::UpdateColorTheme() {
    const auto* mats = Const::Materials();
    const int themes = mats ? int(mats->ForegroundMats.size()) : 0;
    const int t = ThemeIndex(Storage::LevelTotal.Get(), themes);
    if (t < 0) return;
    // The foreground list sets the number of themes. With 3 foreground but 2 water names, theme 2
    // would index past the water list, so a short list leaves all the scenery unchanged.
    if (int(mats->BackgroundMats.size()) < themes || int(mats->WaterMats.size()) < themes) {
        ContentWarning(gameObject(), "Level",
                       "the background and water theme lists are shorter than the foreground one");
        return;
    }
    engine::Material* fore = FindMaterial(mats->ForegroundMats[size_t(t)]);
    engine::Material* back = FindMaterial(mats->BackgroundMats[size_t(t)]);
    Dress(ForegroundRenderers, fore);
    Dress(BackgroundRenderers, back);
    Dress(WaterRenderers, FindMaterial(mats->WaterMats[size_t(t)]));
    if (const Arena* battle = BattleOf(CurrentTowerDefense)) {
        Dress(battle->ForegroundRenderers, fore);
        Dress(battle->BackgroundRenderers, back);
    }
}

void Level::FillData() {
    // Replaces even the lists the scene filled in; their positions may change, so the numbering
    // has to run again.
    CollectData(true);
    NumberStations();
}

// A list the scene leaves empty is collected at every start, not only at the first launch, so
// later starts number the stations as the first one did and their saved values stay theirs.
void Level::CollectData(bool replace) {
    const engine::GameObject& root = gameObject();
    // Each list is decided on its own: without replace, one that already has entries keeps them
    // and their order, and with that its IDs.
    if (replace || Deliverables.empty()) Deliverables = Collect<Deliverable>(root);
    if (replace || ResourceGenerators.empty()) ResourceGenerators = Collect<ResourceGenerator>(root);
    if (replace || UpgradeDatas.empty()) UpgradeDatas = Collect<UpgradeData>(root);
    const auto* mats = Const::Materials();
    // Without the material constants the stations are still collected; just the three renderer
    // lists stay as they were.
    if (!mats) return;
    if (replace || ForegroundRenderers.empty())
        ForegroundRenderers = CollectWearing(root, mats->ForegroundMats);
    if (replace || BackgroundRenderers.empty())
        BackgroundRenderers = CollectWearing(root, mats->BackgroundMats);
    if (replace || WaterRenderers.empty()) WaterRenderers = CollectWearing(root, mats->WaterMats);
}

void Level::ResetPrefs() {
    // Erasing comes first, or it would also wipe whatever the sites save while they are reset.
    engine::Prefs::DeleteAll();
    ResetConstructionSites(true);
}

void Level::ResetAllData() {
    // ResetPrefs resets the sites listed in Deliverables, so the list has to be filled before it.
    FillData();
    ResetPrefs();
}

void Level::ResetState() {
    SetBuildingsActive(false);
}

void Level::SetBuildingsActive(bool active) {
    for (const auto* building : {&WoodGenerator, &MineralGenerator, &Market, &LabObject, &WoodCarrier,
                                 &IronGenerator, &CrystalGenerator})
        if (engine::GameObject* g = building->Get()) g->SetActive(active);
}

void Level::ResetConstructionSites(bool force) {
    for (const auto& ref : Deliverables)
        if (Deliverable* site = ref.Get()) site->ResetState(force);
}

// The finished world's reward, the new world number and the next world's reset land in one write,
// so a kill anywhere in the move pays the reward once and moves on exactly one world.
void Level::AdvanceTowerDefense() {
    engine::Prefs::Group advance;
    // The reward and the battle's Save both run while LevelTotal still holds the finished number.
    // When world 4 is finished, the reward is earned for 4 and only then is 5 stored.
    const int finished = Storage::LevelTotal.Get();
    WorldReward::Earn(finished);
    if (const Arena* battle = BattleOf(CurrentTowerDefense)) battle->Save();
    Storage::LevelTotal.Set(finished + 1);
    if (engine::Text* label = LevelText.Get()) label->SetText(LevelLabel(Storage::LevelTotal.Get()));
    LoadTowerDefense();
    // Raised once the number is stored and the new battle exists, so listeners can read both.
    CoreEvents::OnNextWorldLoaded.Raise();
}

void Level::OnPlayerAdvancingLevel() {
    // A second win while the move is under way must not skip a world.
    if (_advancing) return;
    if (ScreenLoadTransition* cover = ScreenLoadTransition::Instance()) cover->Show();
    StartRoutine(AdvanceRoutine());
}

void Level::OnDisable() {
    // A move cut short by disabling must not leave the flag set, or later wins would be ignored
    // and AtRest would stay false.
    _advancing = false;
}

bool Level::AtRest() const {
    if (_advancing) return false;
    const Arena* battle = BattleOf(CurrentTowerDefense);
    // A world without a battle counts as at rest.
    return !battle || battle->AtRest();
}

engine::Routine Level::AdvanceRoutine() {
    _advancing = true;
    // Gives the cover half a second before the battle is swapped behind it.
    co_await engine::WaitForSeconds{ADVANCE_COVER_SECONDS};
    {
        // This group spans the one inside AdvanceTowerDefense, so the site resets join the same
        // write. The braces close it before the sound and the player and building resets.
        engine::Prefs::Group advance;
        AdvanceTowerDefense();
        ResetConstructionSites(false);
    }
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play(FxType::LEVEL_WIN, FxPlayMode::FRAME, 1, 1);
    if (PlayerController* player = PlayerController::Instance()) player->ResetState();
    ResetState();
    co_await engine::WaitForSeconds{ADVANCE_UNCOVER_SECONDS};
    if (ScreenLoadTransition* cover = ScreenLoadTransition::Instance()) cover->Hide();
    // Cleared before the event, so a listener that asks AtRest no longer finds a move under way.
    _advancing = false;
    OnWorldAdvanced.Raise();
}
