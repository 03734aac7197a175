/*
 * Swings the fixture's weapon at placed targets and follows a hit through to its end: health lost,
 * items thrown, the gain in the pop-up, the resource credited, then the shrink and removal of an
 * emptied target. A plain target throws its resource per hit, a fragmented one that number for
 * each group knocked off, and the gather multiplier raises what an item is worth rather than how
 * many fly. Contact is given frames, while flight, shrink and removal are given seconds.
 */
#include "game/economy/damagable.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/ui/text.h"
#include "game/economy/fragmentable.h"
#include "game/player/pickable_canvas.h"
#include "game/world/harvest_fixture.h"

namespace {

using harvest_test::HarvestFixture;

class DamagableTest : public HarvestFixture {
protected:
    // The texts of the pop-ups showing now.
    std::vector<std::string> Popups() {
        std::vector<std::string> out;
        for (const PickableCanvas* c : rt.ActiveScene().FindObjectsOfType<PickableCanvas>())
            if (const engine::Text* t = c->CountText.Get()) out.push_back(t->text());
        return out;
    }
};

TEST_F(DamagableTest, EachHitThrowsItemsAndShowsTheGain) {
    // The pop-up and the final gain are both items times gather. For the 2.5 damage row, damage
    // rounds up to 3, three groups break off with one item each, and a gather of 2 makes +6.
    struct Case {
        const char* target;
        float damage;
        int perHit;
        int gather;
        int items;  // thrown by the first hit
        const char* popup;
        int healthLost;
    };
    const Case cases[] = {
        {"Stump", 1, 1, 1, 1, "+1", 1},     {"Stump", 1, 2, 3, 2, "+6", 1},
        {"Stump", 1.2f, 1, 1, 1, "+1", 2},   // damage is rounded up
        {"Tiered", 1, 2, 1, 2, "+2", 1},     // one group knocked off
        {"Tiered", 2.5f, 1, 2, 3, "+6", 3},  // three groups in one blow
        {"Tiered", 9, 1, 1, 4, "+4", 9},     // no more groups than there are
    };
    Resource& wood = Asset("Wood");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " damage " + std::to_string(c.damage));
        weapon->BaseDamage = c.damage;
        weapon->WoodGatherMultiplier = c.gather;
        engine::GameObject& target = Place(c.target);
        // Taken before the swing, because the blow may lead to the target's destruction; the
        // reference then tests false below and Destroy is not called on a dead object.
        const engine::Ref<engine::GameObject> alive(&target);
        Damagable* d = target.GetComponent<Damagable>();
        d->ResourcePerHit = c.perHit;
        const int health = d->Health;
        const int before = wood.Count;
        Swing();
        EXPECT_EQ(d->Health, health - c.healthLost);
        EXPECT_EQ(FlyingItems("PickableWood"), c.items);
        EXPECT_EQ(Popups(), std::vector<std::string>{c.popup});
        Seconds(3);
        EXPECT_EQ(FlyingItems("PickableWood"), 0) << "every item has reached the player";
        EXPECT_EQ(wood.Count - before, c.items * c.gather);
        // A blow that empties the target has the game destroy it already.
        if (alive) engine::Destroy(alive.Get());
        // Gives the removal a frame to take effect before the next target is placed.
        Frames(1);
    }
}

TEST_F(DamagableTest, OneHitPerSwingHoweverOftenTheWeaponTouches) {
    engine::GameObject& target = Place("Stump");
    Damagable* d = target.GetComponent<Damagable>();
    int hits = 0;
    auto counted = d->OnHitEvent.Subscribe([&] { ++hits; });

    // The weapon touches both the trigger and the solid core, leaves and comes back: one hit.
    player->OnSwingStart();
    // The swing stays open from OnSwingStart to OnSwingEnd, and the one hit it is allowed covers
    // that whole span, however often contact is broken and made again.
    Frames(4);
    player->transform().SetPosition({0, 0, -5});
    Frames(4);
    player->transform().SetPosition({0, 0, 0});
    Frames(4);
    EXPECT_EQ(hits, 1);
    player->OnSwingEnd();
    Frames(1);

    Swing();
    Swing();
    EXPECT_EQ(hits, 3) << "every new swing may hit again";
    // The stump starts at 5 and loses 1 in each of the three swings.
    EXPECT_EQ(d->Health, 2);
}

TEST_F(DamagableTest, OnlyAWeaponHits) {
    engine::GameObject& target = Place("Stump");
    Damagable* d = target.GetComponent<Damagable>();
    engine::GameObject* stone = rt.ActiveScene().CreateObject("Stone");
    auto* c = stone->AddComponent<engine::SphereCollider>();
    // The stone is a trigger placed within reach of the stump, so what it lacks is being a weapon,
    // not the overlap.
    c->IsTrigger = true;
    stone->transform().SetPosition({0, 0.5f, 1.2f});
    Frames(4);
    EXPECT_EQ(d->Health, 5);
    EXPECT_EQ(FlyingItems("PickableWood"), 0);
}

TEST_F(DamagableTest, TheKillingHitPaysThenTheObjectShrinksAndGoes) {
    engine::GameObject& target = Place("Stump");
    Damagable* d = target.GetComponent<Damagable>();
    d->Health = 1;
    engine::Ref<engine::GameObject> ref(&target);
    Swing();
    EXPECT_EQ(FlyingItems("PickableWood"), 1);
    EXPECT_EQ(Popups().size(), 1u);
    // Both colliders go off with the killing hit, while the object itself stays for the shrink.
    // That is why the extra swing below can neither hit nor pay again.
    EXPECT_FALSE(d->Trigger->Enabled());
    EXPECT_FALSE(d->Collider->Enabled());
    player->OnSwingStart();
    Frames(2);
    player->OnSwingEnd();
    EXPECT_EQ(d->Health, 0) << "no hits after death";

    // Just over a second since the kill: the shrink has begun, a second of real time after the
    // kill whatever the time scale, while the removal counts game time.
    engine::Time::SetTimeScale(0.5f);
    Seconds(0.8f);
    EXPECT_FLOAT_EQ(target.transform().LocalScale().x, 1.0f);
    Seconds(0.5f);
    EXPECT_LT(target.transform().LocalScale().x, 0.9f);
    ASSERT_TRUE(ref) << "removed 1.6 s of game time after the kill, 3.2 s at half speed";
    // 0.8 + 0.5 + 2.0 is 3.3 s at half speed, or 1.65 s of game time, just past the removal at 1.6
    // s.
    Seconds(2.0f);
    EXPECT_FALSE(ref);
}

TEST_F(DamagableTest, ADelayedShrinkLeavesAnObjectSwitchedOffMeanwhileAlone) {
    engine::GameObject& target = Place("Stump");
    Damagable* d = target.GetComponent<Damagable>();
    // A removal delay of 5 s keeps the stump in existence when its shrink comes due, so its scale
    // can still be read after 1.5 s.
    d->RemoveDelay = 5;
    d->Health = 1;
    Swing();
    target.SetActive(false);
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(target.transform().LocalScale().x, 1.0f);

    // Destroyed before its calls are due: nothing runs against it.
    engine::GameObject& other = Place("Stump");
    other.GetComponent<Damagable>()->Health = 1;
    Swing();
    engine::Destroy(&other);
    // Longer than the 5 s delay of the first stump and the default delay of the second, so calls
    // due for either have had their turn.
    Seconds(6);
    EXPECT_EQ(rt.ActiveScene().FindObjectsOfType<Damagable>().size(), 0u);
}

TEST_F(DamagableTest, FragmentsGoGroupByGroupAndAnExhaustedObjectYieldsNothing) {
    engine::GameObject& target = Place("Tiered");
    auto active = [&](const char* piece) {
        return target.transform().Find(piece)->gameObject().ActiveSelf();
    };
    Swing();
    EXPECT_FALSE(active("Tier 0"));
    EXPECT_TRUE(active("Tier 1a"));
    // Damage counts groups, not pieces: 2 takes the pair 1a and 1b as one group and Tier 2 as the
    // other. The next swing, again with 2, finds only Tier 3 left.
    weapon->BaseDamage = 2;
    Swing();
    EXPECT_FALSE(active("Tier 1a"));
    EXPECT_FALSE(active("Tier 1b"));
    EXPECT_FALSE(active("Tier 2"));
    EXPECT_TRUE(active("Tier 3"));
    Swing();
    EXPECT_FALSE(active("Tier 3"));
    // Items and pop-ups of the earlier blows are gone after this wait, so the zeros below speak
    // for the last swing alone.
    Seconds(3);
    weapon->BaseDamage = 1;
    Swing();
    // The index stops at 4, the number of groups, instead of running on with further hits.
    EXPECT_EQ(target.GetComponent<Fragmentable>()->groupIndex, 4);
    EXPECT_EQ(FlyingItems("PickableWood"), 0);
    EXPECT_TRUE(Popups().empty()) << "nothing gained, nothing shown";
}

TEST_F(DamagableTest, BadContentIsReportedAndRefused) {
    engine::GameObject& broken = Place("Broken");
    EXPECT_TRUE(log.Contains("Content warning: Broken/Damagable: Health is below 1"));
    EXPECT_TRUE(log.Contains("Content warning: Broken/Fragmentable: fragment group 0 has no pieces"));
    EXPECT_TRUE(log.Contains("Content warning: Broken/Fragmentable: no fragment groups with pieces"));
    Swing();
    EXPECT_EQ(FlyingItems("PickableWood"), 0);
    engine::Destroy(&broken);
    Frames(1);

    // Only the empty group goes; the rest still breaks off.
    engine::GameObject& half = Place("HalfEmpty");
    // The empty group is dropped on placing, so the first swing already reaches the group that has
    // a piece and is not spent on nothing.
    EXPECT_EQ(half.GetComponent<Fragmentable>()->FragmentGroups.size(), 1u);
    Swing();
    EXPECT_FALSE(half.transform().Find("Piece")->gameObject().ActiveSelf());
    EXPECT_EQ(FlyingItems("PickableWood"), 1);
}

}  // namespace
