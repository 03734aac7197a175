/*
 * Starts the FirstLaunch scene twice on one preference store: first over leftover values, which
 * must give way to the sites' own costs, then over values written after that launch, which must be
 * kept.
 */
#include <gtest/gtest.h>

#include "game/economy/economy_fixture.h"

namespace {

using economy_test::EconomyFixture;

class FirstLaunchOrderTest : public EconomyFixture {
protected:
    Deliverable& SiteAt(const char* path) { return *Find(path)->GetComponent<Deliverable>(); }
};

TEST_F(FirstLaunchOrderTest, EraseAndSiteCostsComeBeforeAnySiteOrCountIsRead) {
    // What an earlier install left behind; the first launch wipes it.
    engine::Prefs::SetInt("Wood_resource", 30);
    // Zero means fully paid, so a site that read its key before the erase would come up finished,
    // with its building shown.
    engine::Prefs::SetInt("DeliverableCostLeft0", 0);
    engine::Prefs::SetInt("DeliverableCostLeft1", 0);
    Restart("FirstLaunch");
    Deliverable& a = SiteAt("Level/Site A");
    Deliverable& b = SiteAt("Level/Site B");
    EXPECT_NE(a.ID, b.ID) << "numbered before they read their keys";
    EXPECT_EQ(a.Cost.CostLeft, 12);
    EXPECT_EQ(b.Cost.CostLeft, 30);
    // The default of -1 tells a missing key from a stored cost.
    EXPECT_EQ(engine::Prefs::GetInt(a.Key(), -1), 12);
    EXPECT_EQ(engine::Prefs::GetInt(b.Key(), -1), 30);
    EXPECT_FALSE(Find("Level/Site A/Building")->ActiveSelf());
    EXPECT_EQ(Res("Wood").Count, 0) << "the catalogue loads after the erase";

    // A later start keeps what was paid.
    engine::Prefs::SetInt(a.Key(), 0);
    engine::Prefs::SetInt("Wood_resource", 7);
    Restart("FirstLaunch");
    EXPECT_TRUE(SiteAt("Level/Site A").IsFinished());
    EXPECT_TRUE(Find("Level/Site A/Building")->ActiveSelf());
    EXPECT_EQ(SiteAt("Level/Site B").Cost.CostLeft, 30);
    EXPECT_EQ(Res("Wood").Count, 7);
}

}  // namespace
