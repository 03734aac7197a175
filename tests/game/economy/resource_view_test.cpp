/*
 * Checks the on-screen counter of one resource: when its number appears, how it follows changes
 * and when the whole counter is shown. View builds a counter with its label and icon, and the
 * tests then change the resource or raise world events and step time to watch text and scale.
 */
#include "game/economy/resource_view.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/core_events.h"
#include "game/economy/economy_fixture.h"
#include "game/world/level.h"

namespace {

using economy_test::EconomyFixture;

class ResourceViewTest : public EconomyFixture {
protected:
    ResourceView& View(const char* resource, int levelActivation) {
        engine::GameObject* g = run->ActiveScene().CreateObject("Counter");
        // Kept inactive until every field is set, so the view never starts without its resource or
        // label.
        g->SetActive(false);
        engine::GameObject* label = run->ActiveScene().CreateObject("Count", &g->transform());
        engine::GameObject* icon = run->ActiveScene().CreateObject("Icon", &g->transform());
        ResourceView* view = g->AddComponent<ResourceView>();
        view->Resource = &Res(resource);
        view->CountText = label->AddComponent<engine::Text>();
        view->Icon = icon->AddComponent<engine::Image>();
        view->LevelActivation = levelActivation;
        g->SetActive(true);
        return *view;
    }

    economy_test::StagesOpened stages;
};

// The first number waits for one second, checked at 0.9 and 1.1. After that a change shows in the
// same call: 12 + 5 reads 17 without a frame in between. The pulse enlarges the label for a moment
// and must end at exactly 1, or repeated changes would leave it grown.
TEST_F(ResourceViewTest, CountShowsASecondAfterStartAndFollowsEveryChange) {
    Launch();
    Res("Wood").Count = 12;
    ResourceView& view = View("Wood", 0);
    EXPECT_EQ(view.Icon->Sprite, "wood");
    Seconds(0.9f);
    EXPECT_EQ(view.CountText->text(), "");
    Seconds(0.2f);
    EXPECT_EQ(view.CountText->text(), "12");
    Res("Wood").Add(5);
    EXPECT_EQ(view.CountText->text(), "17");
    Seconds(0.1f);
    EXPECT_GT(view.CountText->transform().LocalScale().x, 1.0f) << "the change pulses";
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(view.CountText->transform().LocalScale().x, 1.0f);
}

TEST_F(ResourceViewTest, CounterWaitsForItsStageThenPopsIn) {
    Launch();
    ResourceView& view = View("Coin", 2);
    // One frame lets the view start and hide itself.
    Frames(1);
    EXPECT_FALSE(view.gameObject().ActiveSelf());
    stages.count = 1;
    CoreEvents::OnWorldLoaded.Raise();
    EXPECT_FALSE(view.gameObject().ActiveSelf());
    stages.count = 2;
    CoreEvents::OnWorldLoaded.Raise();
    EXPECT_TRUE(view.gameObject().ActiveSelf());
    // The counter becomes active at scale 0 and grows to full size over the next frames, so being
    // active doesn't yet mean being visible.
    EXPECT_FLOAT_EQ(view.transform().LocalScale().x, 0.0f);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(view.transform().LocalScale().x, 1.0f);
}

}  // namespace
