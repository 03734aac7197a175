// The world's own trees and rocks, chopped with the starting axe.
#include <gtest/gtest.h>

#include <string>

#include "game/economy/damagable.h"
#include "game/economy/fragmentable.h"
#include "game/world/harvest_fixture.h"

namespace {

class HarvestTemplatesTest : public harvest_test::HarvestFixture {
protected:
    HarvestTemplatesTest() : HarvestFixture("content") {}
};

// Every hit pays and hides a piece, and the last piece goes with the last hit point, so no blow
// is wasted and nothing is left floating on a dead tree.
TEST_F(HarvestTemplatesTest, EveryBlowOfTheStartingAxePaysUntilTheLastPieceFalls) {
    int checked = 0;
    for (const std::string& name : engine::Content::Current().TemplatesIn("World")) {
        if (name.rfind("Tree", 0) != 0 && name.rfind("Rock", 0) != 0) continue;
        SCOPED_TRACE(name);
        ++checked;
        engine::GameObject& target = Place(name);
        Damagable* d = target.GetComponent<Damagable>();
        ASSERT_NE(d, nullptr);
        ASSERT_NE(d->Resource, nullptr);
        const Fragmentable* f = target.GetComponent<Fragmentable>();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(int(f->FragmentGroups.size()), d->Health) << "one group per hit point";
        Resource& resource = *d->Resource;
        const std::string item = Pickable::TemplateName(resource);
        const int before = resource.Count;
        const int perHit = d->ResourcePerHit;
        int blows = 0;
        for (;;) {
            Swing();
            ++blows;
            EXPECT_EQ(FlyingItems(item), perHit) << "blow " << blows;
            if (d->Health < 1 || blows == 20) break;
            Seconds(2.5f);
        }
        for (const FragmentGroup& g : f->FragmentGroups)
            for (const auto& piece : g.Fragments) EXPECT_FALSE(piece->gameObject().ActiveSelf());
        const engine::Ref<engine::GameObject> ref(&target);
        Seconds(2.5f);
        EXPECT_FALSE(ref) << "removed after dying";
        EXPECT_EQ(resource.Count - before, blows * perHit);
    }
    EXPECT_GE(checked, 3) << "two kinds of tree and a rock";
    EXPECT_FALSE(log.Contains("Content warning"));
}

}  // namespace
