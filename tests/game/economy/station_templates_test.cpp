/*
 * Instantiates the game's station templates from the real content and checks that their parts are
 * wired up as the code expects. The fixture runs a bare engine runtime on an in-memory preference
 * store, and Make creates a template and steps it until its labels are filled in. The tests find
 * children by path, so renaming an object in a template breaks them, and the expected numbers come
 * from the content's upgrade data. Changing that data means changing the numbers here.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/engine_types.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_systems.h"
#include "game/economy/mine.h"
#include "game/economy/resource_generator.h"
#include "game/economy/upgrade_data.h"
#include "game/economy/upgrade_data_view.h"
#include "game/economy/wood_carrier.h"
#include "game/game_types.h"
#include "game/shared/resource.h"

namespace {

// The stations as the world gets them, from the game's own content.
class StationTemplates : public ::testing::Test {
protected:
    // The store is installed before anything else, so whatever the systems read or write goes to
    // memory. The types are registered before the content is set up, since templates are built
    // from them.
    StationTemplates() {
        engine::Prefs::Install(store.get());
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        AddGameSystems(rt, {.tweens = true, .content = "content"});
    }
    // Prefs was given a plain pointer to a store this fixture owns. It is cleared here because the
    // destructor's body runs before the members are destroyed.
    ~StationTemplates() override { engine::Prefs::Install(nullptr); }

    engine::GameObject* Make(const char* name) {
        engine::GameObject* g = engine::Instantiate(name);
        // Two steps give the new object's components time to wake and start, which is what fills
        // in the texts.
        Step(2);
        return g;
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) rt.Step(1.0f / 60.0f);
    }
    // A missing child or text component yields a marker with the path in it, so a failed
    // comparison names what wasn't found instead of crashing on a null pointer.
    static std::string Text(const engine::GameObject& root, const char* path) {
        const engine::Transform* t = root.transform().Find(path);
        const auto* text = t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
        return text ? text->Value : "<missing " + std::string(path) + ">";
    }

    // Declared before the runtime and so destroyed after it.
    std::unique_ptr<engine::PrefStore> store =
        engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
    engine::Runtime rt;
};

TEST_F(StationTemplates, EveryGeneratorShowsItsKindItsStoreAndItsTwoStations) {
    struct Case {
        const char* name;
        const char* resource;
    };
    const Case cases[] = {{"GeneratorWood", "Wood"},
                          {"GeneratorMineral", "Mineral"},
                          {"GeneratorIron", "Iron"},
                          {"GeneratorCrystal", "Crystal"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->DeleteAll();  // without a Level to number them, every station reads key 0
        engine::GameObject* g = Make(c.name);
        auto* gen = g->GetComponent<ResourceGenerator>();
        ASSERT_NE(gen, nullptr);
        // The resource is checked before its name and sprite are read through it; a template with
        // the reference left empty stops the test here.
        ASSERT_NE(gen->Resource, nullptr);
        EXPECT_EQ(gen->Resource->Name, c.resource);
        EXPECT_EQ(gen->MaxCount(), 20);
        EXPECT_FLOAT_EQ(gen->IncrementInterval(), 2.0f);
        EXPECT_EQ(Text(*g, "Label/Canvas/Count"), "0 / 20");
        EXPECT_EQ(
            g->transform().Find("Label/Canvas/Icon")->gameObject().GetComponent<engine::Image>()->Sprite,
            gen->Resource->Sprite);
        EXPECT_NE(g->transform().Find("Rotor"), nullptr) << "a moving part for the working animation";
        // Labels float above what they describe, not at its feet.
        EXPECT_GT(g->transform().Find("Label/Canvas")->Position().y, 3.0f);
        EXPECT_GT(g->transform().Find("SpeedStation/Panel/Canvas")->Position().y, 2.0f);
        EXPECT_GT(g->transform().Find("SpeedStation/Title/Canvas")->Position().y, 3.0f);
        // The panel starts on its disabled face, as there is no wood to pay with yet, so the cost
        // and values are read from there.
        EXPECT_EQ(Text(*g, "CapacityStation/Panel/Canvas/Buy Disabled/Cost"), "20");
        EXPECT_EQ(Text(*g, "CapacityStation/Panel/Canvas/Buy Disabled/Value"), "20");
        EXPECT_EQ(Text(*g, "SpeedStation/Panel/Canvas/Buy Disabled/Value"), "2 s");
        EXPECT_EQ(Text(*g, "SpeedStation/Title/Canvas/Text"), "Speed");
        // Enough wood switches the capacity panel to its buy face, and the button buys.
        gen->Station.MaxCountData->ResourceCost->Add(20);
        engine::GameObject* buy = &g->transform().Find("CapacityStation/Panel/Canvas/Buy")->gameObject();
        EXPECT_TRUE(buy->ActiveSelf());
        g->transform()
            .Find("CapacityStation/Panel")
            ->gameObject()
            .GetComponent<UpgradeDataView>()
            ->OnBuyButtonClicked();
        EXPECT_EQ(Text(*g, "Label/Canvas/Count"), "0 / 30");
        // The step after Destroy lets the removal finish before the next generator is made.
        engine::Destroy(g);
        Step(1);
    }
}

TEST_F(StationTemplates, TheMineShowsBothStoresAndIsUpgradedWithIron) {
    engine::GameObject* g = Make("Mine");
    auto* mine = g->GetComponent<Mine>();
    ASSERT_NE(mine, nullptr);
    // The wood store holds twice the iron capacity, since two wood make one iron: 15 gives 30.
    EXPECT_EQ(mine->WoodMaxCount(), 30);
    EXPECT_EQ(mine->IronMaxCount(), 15);
    EXPECT_FLOAT_EQ(mine->IncrementInterval(), 2.5f);
    EXPECT_EQ(Text(*g, "Wood Label/Canvas/Count"), "0 / 30");
    EXPECT_EQ(Text(*g, "Iron Label/Canvas/Count"), "0 / 15");
    // Both upgrades are paid in the mine's own product, not in the wood it consumes.
    EXPECT_EQ(mine->Station.MaxCountData->ResourceCost->Name, "Iron");
    EXPECT_EQ(mine->Station.IncrementData->ResourceCost->Name, "Iron");
    EXPECT_EQ(Text(*g, "CapacityStation/Panel/Canvas/Buy Disabled/Cost"), "10");
}

TEST_F(StationTemplates, TheCarrierWalksItsRouteWithItsLoadHidden) {
    engine::GameObject* g = Make("WoodCarrier");
    auto* carrier = g->GetComponent<WoodCarrier>();
    ASSERT_NE(carrier, nullptr);
    // The count is asserted first, as the timing below is worked out for a route of two points.
    ASSERT_EQ(carrier->Waypoints.size(), 2u);
    EXPECT_FALSE(carrier->HoldingObject->ActiveSelf());
    // The wait of 2.5 seconds and the walk of 6 / 2.5 = 2.4 end at 4.9 seconds. The remaining 1.1
    // must find the carrier still at x = 6, within a quarter of a unit.
    Step(60 * 6);  // 2.5 s at the first waypoint, then 6 units at 2.5 units a second
    EXPECT_EQ(carrier->_waypointIndex, 0) << "reached the generator's end";
    EXPECT_NEAR(carrier->Worker->Position().x, 6.0f, 0.25f);
}

}  // namespace
