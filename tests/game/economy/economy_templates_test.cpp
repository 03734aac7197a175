/*
 * Loads the game's real content and checks that the economy templates are complete enough to use.
 * The fixture registers the engine and game types once, then gives each test its own runtime and
 * an object pool. Resource items are spawned through Pickable and the count popup through the
 * pool, while the construction site and wood pile are instantiated directly.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/runtime.h"
#include "engine/engine_types.h"
#include "game/core/game_layers.h"
#include "game/core/game_systems.h"
#include "game/economy/deliverable.h"
#include "game/game_types.h"
#include "game/player/pickable.h"
#include "game/player/pickable_canvas.h"
#include "game/player/wood_stack.h"
#include "game/shared/game_pool.h"
#include "game/shared/resource.h"

namespace {

// The game's own templates, read from the real content folder.
class EconomyTemplatesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::RegisterEngineTypes();
        RegisterGameTypes();
    }
    EconomyTemplatesTest() {
        AddGameSystems(rt, {.physics = true, .tweens = true, .content = "content"});
        pool = rt.ActiveScene().CreateObject("Pools")->AddComponent<GamePool>();
    }

    engine::Runtime rt;
    GamePool* pool = nullptr;
};

TEST_F(EconomyTemplatesTest, EveryResourceHasAPooledItemOfItsOwnKind) {
    for (const char* name : {"Wood", "Mineral", "Iron", "Crystal", "Coin", "Gem"}) {
        SCOPED_TRACE(name);
        const Resource& resource = engine::Content::Current().LoadAsset<Resource>(name);
        EXPECT_EQ(resource.Name, name);
        EXPECT_FALSE(resource.Sprite.empty());
        Pickable* item = Pickable::Spawn(resource);
        ASSERT_NE(item, nullptr);
        // Compares addresses, so the item must point at the shared asset itself; a copy with equal
        // fields would fail.
        EXPECT_EQ(item->Resource, &resource);
        EXPECT_TRUE(item->rb);
        EXPECT_EQ(item->gameObject().Layer(), GameLayers::Pickable);
        EXPECT_GE(item->poolCount, 5);
    }
}

TEST_F(EconomyTemplatesTest, PopupAndSiteAreWiredToTheirLabels) {
    engine::GameObject* popup = pool->Spawn(PickableCanvas::TEMPLATE_NAME);
    ASSERT_NE(popup, nullptr);
    const PickableCanvas* canvas = popup->GetComponent<PickableCanvas>();
    ASSERT_NE(canvas, nullptr);
    // Joined into one check, so a failure says that some reference is missing but not which.
    EXPECT_TRUE(canvas->CountText && canvas->Image && canvas->CanvasGroup);

    engine::GameObject* site = engine::Instantiate("ConstructionSite");
    const Deliverable* d = site->GetComponent<Deliverable>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->ResourceText && d->ResourceIcon && d->Trigger);
    // No frame is stepped before this, so the icon must already match the cost's resource once
    // Instantiate returns.
    EXPECT_EQ(d->ResourceIcon->Sprite, d->Cost.Resource->Sprite);

    engine::GameObject* pile = engine::Instantiate("WoodPile");
    EXPECT_NE(pile->GetComponent<WoodStack>(), nullptr);
}

}  // namespace
