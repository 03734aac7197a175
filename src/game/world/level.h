#pragma once

#include <string>
#include <vector>

#include "engine/content/template_ref.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "game/core/core_events.h"
#include "game/core/singleton_behaviour.h"
#include "game/world/world_events.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Text;
}  // namespace engine

class Deliverable;
class ResourceGenerator;
class UpgradeData;

// The world controller of the main scene: numbers the world's sites, generators and stations for
// their save keys, shows the world number, dresses the scenery in the world's colour theme, creates
// the world's battle and moves the game on to the next world once that battle is won.
class Level final : public SingletonBehaviour<Level> {
public:
    static constexpr const char* LEVEL_TEXT_PREFIX = "World ";
    static constexpr float ADVANCE_COVER_SECONDS = 0.5f;
    static constexpr float ADVANCE_UNCOVER_SECONDS = 1.0f;

    // The world's events it raises (world_events.h says what each means).
    static inline engine::Event<>& OnWorldAdvanced = WorldEvents::OnWorldAdvanced;
    static inline engine::Event<>& BattleStarted = WorldEvents::BattleStarted;
    // The world's own names for the progress events, which live in core so lower layers can listen.
    static inline engine::Event<>& OnWorldLoaded = CoreEvents::OnWorldLoaded;
    static inline engine::Event<>& OnAfterWorldLoaded = CoreEvents::OnAfterWorldLoaded;
    static inline engine::Event<>& OnNextWorldLoaded = CoreEvents::OnNextWorldLoaded;

    std::vector<engine::Ref<Deliverable>> Deliverables;
    std::vector<engine::Ref<UpgradeData>> UpgradeDatas;
    std::vector<engine::Ref<ResourceGenerator>> ResourceGenerators;
    std::vector<engine::Ref<engine::MeshRenderer>> ForegroundRenderers;
    std::vector<engine::Ref<engine::MeshRenderer>> BackgroundRenderers;
    std::vector<engine::Ref<engine::MeshRenderer>> WaterRenderers;
    std::vector<engine::TemplateRef> TowerDefenses;
    engine::Ref<engine::GameObject> CurrentTowerDefense;
    std::vector<engine::TemplateRef> TowerPrefabs;
    engine::Ref<engine::GameObject> WoodGenerator;
    engine::Ref<engine::GameObject> MineralGenerator;
    engine::Ref<engine::GameObject> Market;
    engine::Ref<engine::GameObject> LabObject;
    engine::Ref<engine::GameObject> WoodCarrier;
    engine::Ref<engine::GameObject> IronGenerator;
    engine::Ref<engine::GameObject> CrystalGenerator;
    engine::Ref<engine::GameObject> BattleButton;
    engine::Ref<engine::Text> LevelText;

    static void Describe(engine::Fields<Level>& f);

    // Battle template for a world: every world after the last template replays the last one;
    // -1 when there is none.
    static int TowerDefenseIndex(int levelTotal, int templateCount);
    // Colour theme for a world: it changes every second world and cycles; -1 without themes.
    static int ThemeIndex(int levelTotal, int themeCount);
    static std::string LevelLabel(int levelTotal);

    void Load();
    void StartWaveClicked();
    void LoadTowerDefense();
    void UpdateColorTheme();
    // Collects the world's sites, generators, stations and themed renderers from under this object
    // (inactive ones included, in hierarchy order) and numbers them.
    void FillData();
    // Erases the whole preference store, then force-resets every construction site. The first launch
    // calls it before the lab's stages load their count (core/execution_order.h).
    void ResetPrefs();
    void ResetAllData();
    // Switches the seven buildings off.
    void ResetState();
    void AdvanceTowerDefense();
    // The battle's answer to its last won wave: covers the screen and moves on to the next world.
    void OnPlayerAdvancingLevel();
    // Nothing of the world is under way that switching it off would cut short: no move to the next
    // world, the battle at rest.
    bool AtRest() const;

private:
    void SingletonAwake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void CollectData(bool replace);
    void NumberStations();
    void ResetConstructionSites(bool force);
    void SetBuildingsActive(bool active);
    engine::Routine AdvanceRoutine();

    bool _advancing = false;
    engine::Subscription _allWavesEnded;
};
