/*
 * Tests how Level picks a world's battle and colour theme, numbers its sites and stations,
 * restores saved progress and moves on to the next world. Two tables check the static index rules;
 * the Worlds fixture then builds a small hierarchy, and most tests set preferences before waking
 * it, because components read their saved keys as they wake. Storage::LevelTotal is the shared
 * input: battle, theme, label and reward follow from it. The last test loads the game's real
 * content instead of fixtures and compares its theme colours.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/engine_types.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/battle/tower_defense.h"
#include "game/core/const.h"
#include "game/core/core_events.h"
#include "game/core/storage.h"
#include "game/economy/deliverable.h"
#include "game/economy/resource_generator.h"
#include "game/economy/station_test_world.h"
#include "game/economy/upgrade_data.h"
#include "game/game_types.h"
#include "game/lab/lab_stages.h"
#include "game/lab/unlockable.h"
#include "game/rules/world_gems.h"
#include "game/rules/world_reward.h"
#include "game/ui/screen_load_transition.h"
#include "game/world/gmgr.h"
#include "game/world/level.h"

namespace {

using station_test::StationWorld;

// The expected index is the level total capped at the last template, and -1 when there are no
// templates.
TEST(LevelRules, EveryWorldAfterTheLastBattleTemplateReplaysTheLastOne) {
    struct Case {
        int levelTotal, templates, index;
    };
    // With 5 templates, totals 4, 5 and 8 give index 4; the two rows with 0 templates give -1
    // whatever the total.
    const Case cases[] = {{0, 5, 0}, {1, 5, 1}, {4, 5, 4},  {5, 5, 4},
                          {8, 5, 4}, {3, 1, 0}, {0, 0, -1}, {7, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(Level::TowerDefenseIndex(c.levelTotal, c.templates), c.index)
            << "level " << c.levelTotal << " of " << c.templates;
}

// The expected index is half the level total, rounded down, modulo the number of themes, or -1
// without themes.
TEST(LevelRules, TheThemeChangesEverySecondWorldAndCycles) {
    struct Case {
        int levelTotal, themes, index;
    };
    // Total 5 gives 5 / 2 = 2, the third theme; total 6 gives 3, which wraps to 0 with three
    // themes.
    const Case cases[] = {{0, 3, 0}, {1, 3, 0}, {2, 3, 1}, {3, 3, 1}, {4, 3, 2},
                          {5, 3, 2}, {6, 3, 0}, {9, 1, 0}, {3, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(Level::ThemeIndex(c.levelTotal, c.themes), c.index) << "level " << c.levelTotal;
    // The stored total counts from zero, while the label shown to the player counts from one.
    EXPECT_EQ(Level::LevelLabel(0), "World 1");
    EXPECT_EQ(Level::LevelLabel(3), "World 4");
}

// A small world under a Level object, built unwoken and woken together as the scene is.
class Worlds : public StationWorld {
protected:
    // Loads the constants before a world is built, as the theme test at the end does before it
    // reads Const::Materials().
    Worlds() { Asset<Tarvex::Constants::Const>("Const"); }

    // The child stays unwoken, so the caller can add components and fill in their fields before
    // those components read them.
    engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
        return Unbuilt(name, &parent->transform());
    }
    engine::MeshRenderer* Themed(engine::GameObject* parent, const std::string& name, const char* material) {
        auto* r = Child(parent, name)->AddComponent<engine::MeshRenderer>();
        r->SharedMaterial = &Asset<engine::Material>(material);
        return r;
    }
    Deliverable* Site(engine::GameObject* parent, const std::string& name, int32_t cost) {
        auto* site = Child(parent, name)->AddComponent<Deliverable>();
        site->Cost.Resource = wood;
        site->Cost.Cost = cost;
        // The starting cost equals the current one, so a reset shows as CostLeft returning to this
        // number.
        site->StartingCosts = cost;
        return site;
    }
    UpgradeData* Station(engine::GameObject* parent, const std::string& name) {
        auto* data = Child(parent, name)->AddComponent<UpgradeData>();
        data->ResourceCost = coin;
        data->CostIncreaseCurve = engine::AnimationCurve::Linear(0, 10, 5, 60);
        data->ValueIncreaseCurve = engine::AnimationCurve::Linear(0, 1, 5, 2);
        return data;
    }

    // Scenery wearing theme 0, two sites, two upgrade stations, the seven buildings, a label and the
    // lab's three stages beside the controller.
    // With levelOnRoot the controller holds the world, as in the scene; otherwise it is the last
    // object of the hierarchy, so only the creation order can wake it first.
    Level* BuildWorld(bool levelOnRoot = false) {
        root = Unbuilt("World");
        fore = Themed(root, "Ground", "Fore0");
        back = Themed(root, "Hills", "Back0");
        water = Themed(root, "Lake", "Water0");
        // Wears a theme 1 material and goes into no list. It shows that theming leaves unlisted
        // scenery alone, and that collection matches theme 0 materials only.
        plain = Themed(root, "Rock", "Back1");
        siteA = Site(root, "Site A", 30);
        siteB = Site(root, "Site B", 50);
        // Sets the two sites apart: a world advance resets site A but not site B, while the first
        // launch resets both.
        siteB->DisableInflation = true;
        stationA = Station(root, "Station A");
        stationB = Station(root, "Station B");
        // The order matters: the level's building fields below are filled from this vector by
        // position.
        for (const char* name : {"WoodGenerator", "MineralGenerator", "Market", "LabObject", "WoodCarrier",
                                 "IronGenerator", "CrystalGenerator"})
            buildings.push_back(Child(root, name));
        for (int i = 0; i < 3; ++i) {
            auto* stage = Child(root, "Stage " + std::to_string(i))->AddComponent<Unlockable>();
            stage->CollidersToDisable.emplace_back(
                Child(root, "Blocker " + std::to_string(i))->AddComponent<engine::BoxCollider>());
            // Stages 0 and 2 are player upgrades and stage 1 is not, so a test can tell whether
            // opening a stage wrongly changes the player's speed.
            stage->IsPlayerUpgrade = i != 1;
            stage->SpeedIncrease = 0.5f;
            stages.push_back(stage);
        }
        label = Child(root, "Label")->AddComponent<engine::Text>();
        level = (levelOnRoot ? root : Child(root, "Level"))->AddComponent<Level>();
        level->Deliverables = {siteA, siteB};
        // Deliberately the reverse of the hierarchy, so that numbering by list (B is 0) differs
        // from numbering by hierarchy (A is 0).
        level->UpgradeDatas = {stationB, stationA};
        level->ForegroundRenderers = {fore};
        level->BackgroundRenderers = {back};
        level->WaterRenderers = {water};
        level->WoodGenerator = buildings[0];
        level->MineralGenerator = buildings[1];
        level->Market = buildings[2];
        level->LabObject = buildings[3];
        level->WoodCarrier = buildings[4];
        level->IronGenerator = buildings[5];
        level->CrystalGenerator = buildings[6];
        level->LevelText = label;
        labStages = level->gameObject().AddComponent<LabStages>();
        for (Unlockable* s : stages) labStages->Unlockables.emplace_back(s);
        return level;
    }
    // Preferences, level total and list changes that a test wants to see at creation must be in
    // place before this call.
    void Start() {
        Wake(root);
        Frame();
    }
    bool AnyBuildingOn() const {
        for (engine::GameObject* b : buildings)
            if (b->ActiveSelf()) return true;
        return false;
    }
    // A missing material becomes a readable name, so a failed comparison prints it instead of
    // dereferencing null.
    static std::string MaterialOf(const engine::MeshRenderer* r) {
        return r->SharedMaterial ? r->SharedMaterial->Name() : "<none>";
    }

    // Filled in by BuildWorld, which appends to the two vectors, so a test calls it once.
    engine::GameObject* root = nullptr;
    engine::MeshRenderer *fore = nullptr, *back = nullptr, *water = nullptr, *plain = nullptr;
    Deliverable *siteA = nullptr, *siteB = nullptr;
    UpgradeData *stationA = nullptr, *stationB = nullptr;
    std::vector<engine::GameObject*> buildings;
    std::vector<Unlockable*> stages;
    LabStages* labStages = nullptr;
    engine::Text* label = nullptr;
    Level* level = nullptr;
};

// The saved key of a station ends in its ID, so Level must hand out the IDs before the stations
// read their counts. Otherwise the 2 and the 4 would not end up at stations B and A.
TEST_F(Worlds, CreationNumbersTheStationsBeforeTheyReadTheirKeysAndRestoresTheWorld) {
    engine::Prefs::SetInt("UpgradeData+0", 2);  // station B's key: first in Level's list
    engine::Prefs::SetInt("UpgradeData+1", 4);
    engine::Prefs::SetInt("DeliverableCostLeft1", 20);
    engine::Prefs::SetInt(LabStages::UNLOCK_INDEX_KEY, 2);
    Storage::LevelTotal.Set(4);
    BuildWorld();
    Start();

    EXPECT_EQ(stationB->ID, 0);
    EXPECT_EQ(stationA->ID, 1);
    EXPECT_EQ(stationB->upgradeCount, 2);
    EXPECT_EQ(stationA->upgradeCount, 4);
    EXPECT_EQ(siteB->ID, 1);
    EXPECT_EQ(siteB->Cost.CostLeft, 20);
    EXPECT_FALSE(AnyBuildingOn());
    EXPECT_EQ(UnlockProgress::UnlockIndex(), 2);
    // The saved unlock index is a count of open stages: 2 opens stages 0 and 1 and leaves stage 2
    // hidden with its blocker still on.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const bool open = i < 2;
        EXPECT_EQ(stages[size_t(i)]->gameObject().ActiveSelf(), open);
        EXPECT_EQ(stages[size_t(i)]->CollidersToDisable[0]->Enabled(), !open)
            << "blockers of open stages are off";
    }
    // Of the two open stages only stage 0 is a player upgrade, so a single increase of 0.5 may
    // show. Counting stage 1, the closed stage 2 or stage 0 twice would give a higher speed.
    EXPECT_FLOAT_EQ(player->MovementSpeed, 1.5f) << "only open upgrade stages apply, once";
    EXPECT_EQ(label->Value, "World 5");
    EXPECT_EQ(Level::Instance(), level);

    // Opening a stage must also save the new count, here 2 + 1 = 3.
    labStages->OpenNext();
    EXPECT_EQ(engine::Prefs::GetInt(LabStages::UNLOCK_INDEX_KEY, -1), 3);
}

// The lists are emptied after building and before waking, so Level has to collect them itself.
// Hierarchy order then makes station B number 1, the opposite of the list BuildWorld sets, and the
// saved 4 belongs to B.
TEST_F(Worlds, ListsTheSceneLeavesEmptyAreCollectedAtEveryStartAsAtTheFirstLaunch) {
    engine::Prefs::SetInt("UpgradeData+1", 4);
    BuildWorld(true);
    level->Deliverables.clear();
    level->UpgradeDatas.clear();
    level->ForegroundRenderers.clear();
    Storage::LevelTotal.Set(2);
    Start();
    EXPECT_EQ(stationA->ID, 0);
    EXPECT_EQ(stationB->ID, 1);
    EXPECT_EQ(stationB->upgradeCount, 4) << "numbered before it read its key";
    EXPECT_EQ(siteB->ID, 1);
    // Level total 2 selects theme 1, so the renderer must be found by Fore0 first and only then
    // dressed in Fore1.
    EXPECT_EQ(MaterialOf(fore), "Fore1") << "themed scenery found by its theme-0 material";
    level->FillData();
    EXPECT_EQ(stationB->ID, 1) << "the first launch numbers the same way";
}

// One world is re-themed for the whole table, so the step from theme 2 back to theme 0 shows that
// a renderer can change again after it has lost its theme 0 material.
TEST_F(Worlds, TheColourThemeDressesTheSceneryOfEverySecondWorld) {
    struct Case {
        int levelTotal;
        const char *fore, *back, *water;
    };
    const Case cases[] = {{0, "Fore0", "Back0", "Water0"}, {1, "Fore0", "Back0", "Water0"},
                          {2, "Fore1", "Back1", "Water1"}, {3, "Fore1", "Back1", "Water1"},
                          {4, "Fore2", "Back2", "Water2"}, {6, "Fore0", "Back0", "Water0"}};
    BuildWorld();
    // With a single template the battle index is 0 for each row, so only the theme varies.
    level->TowerDefenses = {engine::TemplateRef("BattleA")};
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelTotal);
        Storage::LevelTotal.Set(c.levelTotal);
        level->UpdateColorTheme();
        EXPECT_EQ(MaterialOf(fore), c.fore);
        EXPECT_EQ(MaterialOf(back), c.back);
        EXPECT_EQ(MaterialOf(water), c.water);
        EXPECT_EQ(MaterialOf(plain), "Back1") << "scenery outside the lists keeps its material";
        engine::GameObject* battle = level->CurrentTowerDefense.Get();
        ASSERT_NE(battle, nullptr);
        EXPECT_EQ(MaterialOf(battle->GetComponentInChildren<engine::MeshRenderer>()), c.fore)
            << "the battle's scenery follows the theme";
    }
}

TEST_F(Worlds, FillDataCollectsEverythingUnderTheLevelInHierarchyOrder) {
    BuildWorld();
    level->Deliverables.clear();
    level->UpgradeDatas.clear();
    level->ForegroundRenderers.clear();
    level->BackgroundRenderers.clear();
    level->WaterRenderers.clear();
    // The level object holds the world, as in the scene; an inactive branch is collected too.
    level->gameObject().transform().SetParent(nullptr);
    // The level object began as a child of root and is detached first; parenting root under its
    // own child would make the hierarchy a loop.
    root->transform().SetParent(&level->gameObject().transform());
    // The generator added below hangs under this inactive building, so a search limited to active
    // objects would miss it.
    buildings[0]->SetActive(false);
    auto* hidden = Child(buildings[0], "Generator")->AddComponent<ResourceGenerator>();
    // Level's object is now the top of the hierarchy, so waking starts there and not at root.
    Wake(&level->gameObject());
    level->FillData();

    ASSERT_EQ(level->Deliverables.size(), 2u);
    EXPECT_EQ(level->Deliverables[0].Get(), siteA);
    EXPECT_EQ(level->Deliverables[1].Get(), siteB);
    ASSERT_EQ(level->UpgradeDatas.size(), 2u);
    EXPECT_EQ(level->UpgradeDatas[0].Get(), stationA);
    EXPECT_EQ(stationB->ID, 1);
    ASSERT_EQ(level->ResourceGenerators.size(), 1u);
    EXPECT_EQ(level->ResourceGenerators[0].Get(), hidden);
    ASSERT_EQ(level->ForegroundRenderers.size(), 1u);
    EXPECT_EQ(level->ForegroundRenderers[0].Get(), fore);
    // The rock wears Back1; if materials of other themes matched too, there would be two entries
    // here.
    ASSERT_EQ(level->BackgroundRenderers.size(), 1u) << "only theme 0 marks themed scenery";
    EXPECT_EQ(level->BackgroundRenderers[0].Get(), back);
    EXPECT_EQ(level->WaterRenderers.size(), 1u);
}

TEST_F(Worlds, EachWorldGetsItsBattleAndAnEmptyListMeansNone) {
    BuildWorld();
    level->TowerDefenses = {engine::TemplateRef("BattleA"), engine::TemplateRef("BattleB")};
    // Total 5 is past the end of a two-entry list, so the second template is used. The two battles
    // are told apart by their children, "Hills" and "Ground".
    Storage::LevelTotal.Set(5);
    Start();
    // A Ref, not a raw pointer, because the object is destroyed later in the test and the Ref then
    // reads as false.
    const engine::Ref<engine::GameObject> first(level->CurrentTowerDefense.Get());
    ASSERT_TRUE(first);
    EXPECT_NE(first->transform().Find("Hills"), nullptr) << "the last template for a later world";

    Storage::LevelTotal.Set(0);
    level->LoadTowerDefense();
    Frame();
    EXPECT_FALSE(first) << "the earlier battle is gone";
    ASSERT_NE(level->CurrentTowerDefense.Get(), nullptr);
    EXPECT_NE(level->CurrentTowerDefense->transform().Find("Ground"), nullptr);

    // Clearing the list must also remove the battle already standing, not just prevent a new one.
    level->TowerDefenses.clear();
    level->LoadTowerDefense();
    Frame();
    EXPECT_EQ(level->CurrentTowerDefense.Get(), nullptr);
    EXPECT_EQ(MaterialOf(fore), "Fore0") << "the theme still applies";
}

// Puts the world into a finished state, then checks what the advance resets, in which order and at
// what time. No battle templates are set, so the move must also work without one.
TEST_F(Worlds, TheWorldAdvanceRunsItsStepsInOrderWithoutABattle) {
    Storage::LevelTotal.Set(2);
    BuildWorld();
    // The cover is a separate hierarchy outside the world, so it needs its own Wake.
    engine::GameObject* coverRoot = Unbuilt("Cover");
    auto* group = coverRoot->AddComponent<engine::CanvasGroup>();
    coverRoot->AddComponent<ScreenLoadTransition>()->canvasGroup = group;
    Wake(coverRoot);
    Start();
    // Enough coins for station A to sell one upgrade, so the later count of 0 proves a reset and
    // not a purchase that never happened.
    coin->Count = 1000;
    stationA->TryBuy();
    // Buildings on, sites paid off and the player away from the origin: each differs from what is
    // expected after the move.
    for (engine::GameObject* b : buildings) b->SetActive(true);
    siteA->Cost.CostLeft = 0;
    siteB->Cost.CostLeft = 0;
    player->transform().SetPosition({5, 0, 7});

    std::vector<std::string> seen;
    // Records the state at the moment of the event. "next world 3 site 0" means the total has
    // already gone up while the site still holds its old cost.
    engine::Subscription next = CoreEvents::OnNextWorldLoaded.Subscribe([&] {
        seen.push_back("next world " + std::to_string(Storage::LevelTotal.Get()) + " site " +
                       std::to_string(siteA->Cost.CostLeft));
    });

    TD::TowerDefense::OnAllWavesEnded.Raise();  // the battle's last won wave
    level->OnPlayerAdvancingLevel();            // a second call during the move skips no world
    Frame();
    EXPECT_TRUE(coverRoot->ActiveSelf()) << "covered at once";
    // The world must not change until the cover has been up for about half a second: nothing has
    // happened just after 0.45 s, and the move is complete 0.1 s later.
    Seconds(0.45f);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(Storage::LevelTotal.Get(), 2);
    Seconds(0.1f);

    EXPECT_EQ(seen, (std::vector<std::string>{"next world 3 site 0"})) << "raised before the sites reset";
    EXPECT_EQ(Storage::LevelTotal.Get(), 3);
    EXPECT_EQ(label->Value, "World 4");
    EXPECT_EQ(siteA->Cost.CostLeft, 30);
    // The reset cost must reach the preferences too, or a restart would load the site as paid.
    EXPECT_EQ(engine::Prefs::GetInt("DeliverableCostLeft0", -1), 30);
    EXPECT_EQ(siteB->Cost.CostLeft, 0) << "a site without inflation keeps its state";
    EXPECT_EQ(stationA->upgradeCount, 0);
    EXPECT_EQ(player->transform().Position(), glm::vec3(0.0f));
    EXPECT_FALSE(AnyBuildingOn());
    EXPECT_EQ(MaterialOf(fore), "Fore1") << "world 4 wears the second theme";
    EXPECT_EQ(level->CurrentTowerDefense.Get(), nullptr);

    // Together with the 0.1 s above, the cover is still up about 1 s after the first check and
    // gone 0.4 s after that.
    Seconds(0.9f);
    EXPECT_TRUE(coverRoot->ActiveSelf());
    Seconds(0.4f);
    EXPECT_FALSE(coverRoot->ActiveSelf()) << "uncovered 1 s later";
    // Checked again at the end, so the second advance call is shown not to have been merely
    // delayed.
    EXPECT_EQ(Storage::LevelTotal.Get(), 3);
}

// The finished world's reward waits in the store from the advance on, written with the new world
// number, the next world's reset and its gem count started from nothing: a kill anywhere in the move
// pays the reward once and moves on one world.
TEST_F(Worlds, TheAdvanceStoresTheWorldsRewardInTheSameWriteAsTheNewWorld) {
    Storage::LevelTotal.Set(2);
    engine::Prefs::SetInt(WorldGems::KEY, 40);
    BuildWorld();
    Start();
    // The baseline is taken after Start, so writes made while the world wakes do not count.
    const uint64_t writes = store->Writes();
    // Called directly, without the cover and its delay, so the results can be checked at once.
    level->AdvanceTowerDefense();
    EXPECT_EQ(store->Writes(), writes + 1) << "one write for the whole advance";
    EXPECT_EQ(Storage::LevelTotal.Get(), 3);
    const std::optional<WorldReward::Reward> reward = WorldReward::Waiting();
    ASSERT_TRUE(reward.has_value());
    EXPECT_EQ(reward->world, 2);
    // The reward is for the world just finished, number 2, not the new number 3: 150 + 50 * 2 =
    // 250 coins.
    EXPECT_EQ(reward->coins, 150 + 50 * 2);
    EXPECT_EQ(reward->gems, 40);
    EXPECT_EQ(WorldGems::Earned(), 0) << "the next world counts its own gems";
    EXPECT_EQ(Storage::Hammers.Get(), WorldReward::kHammersPerWorld) << "the city's hammers come at once";
    EXPECT_TRUE(WorldReward::AttackWaiting()) << "the third world brings an attack";

    // A second advance before the first reward was shown adds to it rather than losing it.
    engine::Prefs::SetInt(WorldGems::KEY, 5);
    // This advance finishes world 3, worth 150 + 50 * 3 = 300 coins. Coins add up to 550 and gems
    // to 40 + 5 = 45, while the world number is simply the latest one.
    level->AdvanceTowerDefense();
    EXPECT_EQ(WorldReward::Waiting()->coins, 250 + 300);
    EXPECT_EQ(WorldReward::Waiting()->gems, 45);
    EXPECT_EQ(WorldReward::Waiting()->world, 3);
    EXPECT_EQ(Storage::Hammers.Get(), 2 * WorldReward::kHammersPerWorld);
}

// The preferences hold progress but no launch flag, which makes this start a first launch. If site
// A read its key before the erase, it would load 0 left to pay instead of 30.
TEST_F(Worlds, TheFirstLaunchErasesTheStoreBeforeAnySiteLoadsItsCost) {
    engine::Prefs::SetInt("DeliverableCostLeft0", 0);  // left over: would read as built
    engine::Prefs::SetInt(LabStages::UNLOCK_INDEX_KEY, 3);
    engine::Prefs::DeleteKey(Storage::FirstTimeAppLaunched.propertyName);
    BuildWorld(true);
    // The manager is added last in the hierarchy, after the sites, so the erase cannot depend on
    // it coming earlier.
    Child(root, "Managers")->AddComponent<GMgr>();
    Start();

    // The start sets the flag again, so the next launch is not taken for the first.
    EXPECT_TRUE(Storage::FirstTimeAppLaunched.Get());
    EXPECT_EQ(UnlockProgress::UnlockIndex(), 0);
    EXPECT_FALSE(stages[0]->gameObject().ActiveSelf()) << "the stages follow the erased count";
    EXPECT_EQ(siteA->Cost.CostLeft, 30);
    EXPECT_EQ(siteB->Cost.CostLeft, 50) << "forced, despite DisableInflation";
    EXPECT_EQ(engine::Prefs::GetInt("DeliverableCostLeft0", -1), 30);
    EXPECT_EQ(engine::Prefs::GetInt("DeliverableCostLeft1", -1), 50);
}

}  // namespace

namespace {

// Runs on its own runtime with the game's content directory, so it checks the shipped materials
// and not the fixtures.
TEST(LevelThemes, TheGameHasThreeCompleteThemesThatLookDifferent) {
    engine::Runtime rt;
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    auto& content = rt.AddSystem<engine::Content>("content");
    content.LoadAsset<Tarvex::Constants::Const>("Const");
    const auto* mats = Tarvex::Constants::Const::Materials();
    ASSERT_NE(mats, nullptr);
    ASSERT_GE(mats->ForegroundMats.size(), 3u);
    // The foreground list sets the number of themes, and the other two lists are indexed by the
    // same number, so they must be at least as long.
    for (const auto* list : {&mats->BackgroundMats, &mats->WaterMats})
        EXPECT_GE(list->size(), mats->ForegroundMats.size()) << "every theme dresses all three kinds";
    for (const auto* list : {&mats->ForegroundMats, &mats->BackgroundMats, &mats->WaterMats})
        for (size_t i = 0; i < mats->ForegroundMats.size(); ++i) {
            const auto& material = content.LoadAsset<engine::Material>((*list)[i]);
            // Compares with the earlier entries only, so each pair is checked once: three themes
            // give (1,0), (2,0) and (2,1) in each list.
            for (size_t j = 0; j < i; ++j)
                EXPECT_NE(material.Color, content.LoadAsset<engine::Material>((*list)[j]).Color)
                    << (*list)[i] << " looks like " << (*list)[j];
        }
}

}  // namespace
