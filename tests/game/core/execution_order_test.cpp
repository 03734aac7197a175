/*
 * Guards the order in which the game's components are created, in two ways. The first test
 * compares the registered order numbers of class pairs in a table, which catches a changed number
 * without running a scene. The second starts a scene over leftover preferences and checks the
 * outcome that the order protects: old values are erased, sites get their keys and costs, and only
 * then are counts and sites read. It then starts again to show that the erase does not happen
 * twice.
 */
#include <gtest/gtest.h>

#include "engine/core/type_registry.h"
#include "engine/engine_types.h"
#include "game/economy/economy_fixture.h"
#include "game/game_types.h"

namespace {

using economy_test::EconomyFixture;

// One rule of the table: the class named first must have a lower order than the one named then.
// The reason is printed when the rule fails, so it should say what would break.
struct CreatedBefore {
    const char* first;
    const char* then;
    const char* because;
};

// What each entry of core/execution_order.h is for, as the registered classes see it.
constexpr CreatedBefore kPairs[] = {
    {"ResolutionScript", "DeveloperTools", "the developer mode is decided at start-up"},
    {"InitialScript", "DeveloperTools", "the developer mode is decided at start-up"},
    {"ResolutionScript", "GamePool", "start-up decisions come before anything else wakes"},
    {"GamePool", "WoodStack", "the pile is filled from the game pool"},
    {"MenuPool", "Level", "copies exist before anything spawns"},
    {"ScreenUtils", "AspectRatioScaler", "the view is captured before any layout reads it"},
    {"Level", "GMgr", "the first launch numbers and resets the sites through Level"},
    {"GMgr", "GameSettings", "the first-launch erase comes before the settings load"},
    {"GMgr", "SaveLoadMgr", "the first-launch erase comes before anything is loaded"},
    {"GMgr", "ResourceMgr", "the resource counts load after the erase"},
    {"GMgr", "UpgradeData", "upgrade levels load after the erase"},
    {"GMgr", "WoodStack", "the pile's flag loads after the erase"},
    {"GMgr", "LabStages", "the lab's count loads after the erase"},
    {"LabStages", "Deliverable", "a closed stage is shut before its sites wake"},
    {"GameSettings", "AudioManager", "the sound manager reads the settings"},
    {"Controls", "PlayerController", "the player polls the pointer flags"},
    {"Controls", "TDDragDrop", "the drag steps on this frame's pointer flags"},
    {"PlayerController", "Weapon", "the rest reach the player as the singleton"},
    {"PlayerController", "Damagable", "the rest reach the player as the singleton"},
    {"ResourceMgr", "TurretCosts", "the shop buttons show loaded counts"},
    {"ResourceMgr", "ResourceGenerator", "generators read loaded counts"},
    {"ResourceMgr", "Mine", "the mine reads loaded counts"},
    {"Level", "UpgradeData", "an upgrade's key is numbered before it is read"},
    {"UpgradeData", "Deliverable", "a finished site switches on what reads an upgrade's Value"},
    {"Level", "Deliverable", "a site's key is numbered before it is read"},
    {"TDDragDrop", "TowerSelection", "a press that starts a drag is seen by both alike"},
    {"ButtonBaseEventTrigger", "ButtonBase", "the trigger wakes before the button hooks into it"},
    {"Enemy", "MeleeTower", "enemies walk before the towers aim"},
    {"Enemy", "RangedTower", "enemies walk before the towers aim"},
    {"Enemy", "CannonTower", "enemies walk before the towers aim"},
    {"UpgradeData", "UpgradeDataView", "the view shows a level already loaded"},
    {"ResourceMgr", "MarketTradeView", "the view shows a count already loaded"},
    {"Deliverable", "Lab", "the lab overrides its site's load with its own keys"},
    {"Level", "Tutorial", "the world's battle exists before a restart of the tutorial clears its towers"},
    {"TowerDefense", "Tutorial", "the arena has restored its towers before a restart clears them"},
};

// Only the relation between two classes is checked, so order numbers may be changed freely as long
// as each pair keeps its direction. A class that comes to depend on another's start-up needs a new
// row.
TEST(ExecutionOrder, EachClassIsCreatedBeforeWhatReliesOnIt) {
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    const engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    for (const CreatedBefore& pair : kPairs) {
        const engine::TypeInfo* first = registry.Find(pair.first);
        const engine::TypeInfo* then = registry.Find(pair.then);
        // A renamed or unregistered class stops the test here with its name, before the null
        // pointer would be used below.
        ASSERT_NE(first, nullptr) << pair.first;
        ASSERT_NE(then, nullptr) << pair.then;
        // The comparison is strict because equal numbers promise no order between the two classes.
        // Orders of -20 and -10 pass, while -10 and -10 fail.
        EXPECT_LT(first->executionOrder, then->executionOrder)
            << pair.first << " before " << pair.then << ": " << pair.because;
    }
}

class FirstLaunchOrderTest : public EconomyFixture {
protected:
    // The result is dereferenced unchecked, so the path must name an existing object that carries
    // the component.
    Deliverable& SiteAt(const char* path) { return *Find(path)->GetComponent<Deliverable>(); }
};

TEST_F(FirstLaunchOrderTest, EraseAndSiteCostsComeBeforeAnySiteOrCountIsRead) {
    // What an earlier install left behind; the first launch wipes it.
    engine::Prefs::SetInt("Wood_resource", 30);
    // A remaining cost of 0 marks a site as fully paid. If the erase came after the sites had read
    // these keys, both would start out finished.
    engine::Prefs::SetInt("DeliverableCostLeft0", 0);
    engine::Prefs::SetInt("DeliverableCostLeft1", 0);
    Restart("FirstLaunch");
    Deliverable& a = SiteAt("Level/Site A");
    Deliverable& b = SiteAt("Level/Site B");
    // The keys used below depend on this: two sites with the same number would share one saved
    // cost, and paying for one would pay for the other.
    EXPECT_NE(a.ID, b.ID) << "numbered before they read their keys";
    EXPECT_EQ(a.Cost.CostLeft, 12);
    EXPECT_EQ(b.Cost.CostLeft, 30);
    // The fallback of -1 cannot be mistaken for a cost, so this proves that the key was written,
    // where the field above only shows the value in memory.
    EXPECT_EQ(engine::Prefs::GetInt(a.Key(), -1), 12);
    EXPECT_EQ(engine::Prefs::GetInt(b.Key(), -1), 30);
    // An unpaid site keeps its building hidden. The same object is expected to be active after the
    // second start, when the cost is 0.
    EXPECT_FALSE(Find("Level/Site A/Building")->ActiveSelf());
    EXPECT_EQ(Res("Wood").Count, 0) << "the catalogue loads after the erase";

    // A later start keeps what was paid.
    engine::Prefs::SetInt(a.Key(), 0);
    engine::Prefs::SetInt("Wood_resource", 7);
    // Nothing is erased this time, so the 0 and the 7 just written must survive. The sites are
    // looked up again by path, because a and b were taken before this restart.
    Restart("FirstLaunch");
    EXPECT_TRUE(SiteAt("Level/Site A").IsFinished());
    EXPECT_TRUE(Find("Level/Site A/Building")->ActiveSelf());
    // Nothing was paid here, so the cost of 30 saved by the first start is read back, and
    // finishing one site leaves the other alone.
    EXPECT_EQ(SiteAt("Level/Site B").Cost.CostLeft, 30);
    EXPECT_EQ(Res("Wood").Count, 7);
}

}  // namespace
