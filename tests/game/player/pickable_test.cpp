/*
 * Launches game runs and steps item flights frame by frame. AnimateToPlayer adds its amount to a
 * resource on arrival, while AnimateFromPlayer and AnimateToTarget report their end through a
 * PickableLandings listener. Launch has to come first, because items and markers live in the
 * running scene, and time moves only through Seconds and Frames. Landed items go back to the pool,
 * so several tests also check that nothing from one flight leaks into the next.
 */
#include "game/player/pickable.h"

#include <unistd.h>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/test_tone.h"
#include "game/economy/economy_fixture.h"
#include "game/player/pickable_landings.h"
#include "game/rules/world_gems.h"
#include "game/services/audio_manager.h"
#include "game/shared/game_pool.h"

namespace {

using economy_test::EconomyFixture;

class PickableTest : public EconomyFixture {
protected:
    Pickable& Item(const char* name = "PickableWood") { return *Pickable::Spawn(name); }
    engine::Transform& Marker(const glm::vec3& at) {
        engine::GameObject* g = run->ActiveScene().CreateObject("Marker");
        g->transform().SetPosition(at);
        return g->transform();
    }
};

TEST_F(PickableTest, GainHomesOntoAWalkingPlayerUntilItIsThere) {
    Launch();
    player->transform().SetPosition({0, 0, 0});
    Pickable& item = Item();
    item.AnimateToPlayer({0, 2, 5}, 3);
    // The change from tumbling body to homing item must fall after 0.6 s and by the first frame of
    // the loop below.
    Seconds(0.6f);
    EXPECT_TRUE(item.gameObject().ActiveSelf()) << "still tumbling";
    EXPECT_FALSE(item.rb->IsKinematic);
    Seconds(0.1f);
    // The player walks away at 4 units a second; the item (9 a second) catches up.
    bool caught = false;
    // Chased from straight behind, the gap shrinks by 9 - 4 = 5 units a second. The cap of 240
    // frames ends the loop if the item never arrives, and `caught` then stays false.
    for (int i = 0; i < 240 && !caught; ++i) {
        player->transform().Translate({4 * economy_test::kDt, 0, 0});
        Frames(1);
        if (!item.gameObject().ActiveSelf()) {
            caught = true;
        } else {
            EXPECT_TRUE(item.rb->IsKinematic);
            EXPECT_EQ(Res("Wood").Count, 0) << "counted only on arrival";
        }
    }
    EXPECT_TRUE(caught);
    EXPECT_EQ(Res("Wood").Count, 3);
    // Checked after the landing because the pool hands the same copy out again, and a speed left
    // over from this chase could carry into its next flight.
    EXPECT_FLOAT_EQ(item.MoveSpeed, Pickable::DEFAULT_MOVE_SPEED);
}

TEST_F(PickableTest, ABurstOfArrivalsAddsEveryAmountButPlaysAHandfulOfSounds) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("timberhold-pickup-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Sounds" / "FX");
    test_tone::Write(dir / "Sounds" / "FX" / "PICK_UP.ogg", 0.1f);
    Launch();
    engine::Audio& audio = run->AddSystem<engine::Audio>(dir.string(), false);
    engine::GameObject* g = run->ActiveScene().CreateObject("Audio");
    g->AddComponent<AudioManager>()->fxAudioSource = g->AddComponent<engine::AudioSource>();

    // Half arrive together, the rest one or two a frame as they come in from further away.
    for (int i = 0; i < 200; ++i)
        Item("PickableGem").AnimateToPlayer({0, 2, i < 100 ? 0.0f : 0.05f * float(i - 100)}, 1);
    // Frame numbers of the first and last gain, with -1 standing for no gain yet.
    int frame = 0, first = -1, last = -1;
    while (Flying("PickableGem") > 0 && frame < 600) {
        const int before = Res("Gem").Count;
        Frames(1);
        ++frame;
        // Frames without a gain are skipped, so the quiet stretch before the first arrival does
        // not widen the window that limits the sounds.
        if (Res("Gem").Count == before) continue;
        if (first < 0) first = frame;
        last = frame;
    }
    EXPECT_EQ(Res("Gem").Count, 200);
    // Without a spread the limit below would say little. If no gem arrived, both stay -1 and the
    // test stops here.
    ASSERT_GT(last, first + 4) << "arrivals spread over several frames";
    int sounds = 0;
    for (const engine::PlayedSound& p : audio.Played()) sounds += p.clip == "PICK_UP";
    // At most one sound per 0.02 s across all items: every other frame at 60 frames a second.
    EXPECT_GT(sounds, 0);
    // A gap of 0.02 s is longer than one frame (about 0.017 s) and shorter than two, hence the
    // division by 2; the 1 counts the sound on the first frame. Gains from frame 10 to frame 50
    // would allow (50 - 10) / 2 + 1 = 21 sounds, however many gems landed.
    EXPECT_LE(sounds, (last - first) / 2 + 1);
    fs::remove_all(dir);
}

TEST_F(PickableTest, PaymentFliesThenSinksAndLandsOnce) {
    Launch();
    Pickable& item = Item();
    PickableLandings landings;
    int landed = 0, amount = 0;
    landings.Listen(item, [&](Pickable&, int32_t a) {
        ++landed;
        amount = a;
    });
    item.AnimateFromPlayer({0, 0, 0}, {0, 2, 10}, 7);
    // At 0.75 s the item has reached the end point but is still sinking; the landing may come only
    // between here and 1.2 s.
    Seconds(0.75f);
    EXPECT_LT(glm::distance(item.transform().Position(), glm::vec3(0, 2, 10)), 0.05f);
    EXPECT_EQ(landed, 0);
    Seconds(0.45f);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(amount, 7);
    EXPECT_FALSE(item.gameObject().ActiveSelf()) << "back in the pool";

    // The same copy flown again is heard by its new listener only.
    Pickable& again = Item();
    // The check on the old listener means something only if the pool returns the very same copy,
    // so a different one stops the test.
    ASSERT_EQ(&again, &item);
    int second = 0;
    landings.Listen(again, [&](Pickable&, int32_t) { ++second; });
    again.AnimateFromPlayer({0, 0, 0}, {0, 2, 1}, 1);
    Seconds(1.3f);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(PickableTest, NoLandingReachesAGoneReceiverOrComesFromAPooledItem) {
    Launch();
    int heard = 0;
    {
        // Held on the heap so that it can be destroyed in mid-flight while the item flies on.
        auto receiver = std::make_unique<PickableLandings>();
        Pickable& item = Item();
        receiver->Listen(item, [&](Pickable&, int32_t) { ++heard; });
        item.AnimateFromPlayer({0, 0, 0}, {0, 2, 3}, 1);
        receiver.reset();
        Seconds(1.3f);
        EXPECT_FALSE(item.gameObject().ActiveSelf()) << "it still ends and goes back";
    }
    PickableLandings receiver;
    Pickable& pooled = Item();
    receiver.Listen(pooled, [&](Pickable&, int32_t) { ++heard; });
    pooled.AnimateToTarget({0, 2, 0}, Marker({0, 2, 4}), 1);
    Seconds(0.3f);
    // Returned to the pool 0.3 s into its flight. The two seconds that follow leave time for a
    // landing that was wrongly kept alive to show up in `heard`.
    GamePool::Instance()->Despawn(&pooled.gameObject());
    Seconds(2);
    EXPECT_EQ(heard, 0);
}

TEST_F(PickableTest, CarriedItemHomesOntoItsTargetAndReportsThere) {
    Launch();
    engine::Transform& target = Marker({3, 2, 3});
    Pickable& item = Item();
    PickableLandings landings;
    glm::vec3 where{0};
    // The position is read inside the callback, at the moment of landing. A landing that is never
    // reported leaves `where` at the origin, about 4.7 units from the target.
    landings.Listen(item, [&](Pickable& p, int32_t) { where = p.transform().Position(); });
    item.AnimateToTarget({0, 2, 0}, target, 5);
    Seconds(2);
    EXPECT_LT(glm::distance(where, target.Position()), Pickable::ARRIVAL_DISTANCE + 1e-4f);
    EXPECT_EQ(Res("Wood").Count, 0) << "carrying adds nothing to the player";
}

TEST_F(PickableTest, BattleGemsAreStoredAndCountedWhenPaidAndShownAsTheyLand) {
    Launch();
    // As the battle pays: sent and counted in one write, then flown in.
    auto payGems = [&](int n) {
        // Grant stores the whole sum before any item flies. The items are then marked AlreadySent,
        // so a landing raises only the shown count and does not pay a second time.
        WorldGems::Grant(Res("Gem"), n);
        for (int i = 0; i < n; ++i)
            Item("PickableGem").AnimateToPlayer({0, 2, 0}, 1, Pickable::Gain::AlreadySent);
    };
    auto land = [&] {
        for (int frame = 0; Flying("PickableGem") > 0 && frame < 600; ++frame) Frames(1);
    };
    payGems(5);
    Frames(2);
    EXPECT_EQ(Res("Gem").Count, 0) << "shown only as they land";
    // The default of -1 tells a key that was never written from a stored count.
    EXPECT_EQ(engine::Prefs::GetInt("Gem_resource", -1), 5);
    land();
    EXPECT_EQ(Res("Gem").Count, 5);
    EXPECT_EQ(WorldGems::Earned(), 5);
    // Killed with three more in the air: they were stored when they set off.
    payGems(3);
    Frames(2);
    // The restarted run reads its count from the store: 5 landed plus 3 still flying gives 8.
    Restart();
    EXPECT_EQ(Res("Gem").Count, 8);
    EXPECT_EQ(WorldGems::Earned(), 8);
    // Gems from anywhere but the battle, on items the pool may have flown for it before.
    for (int i = 0; i < 4; ++i) Item("PickableGem").AnimateToPlayer({0, 2, 0}, 1);
    land();
    // These four flights use the default gain, so they add to the count (8 + 4 = 12) but not to
    // Earned. An AlreadySent mark surviving on a reused copy would break this.
    EXPECT_EQ(Res("Gem").Count, 12);
    EXPECT_EQ(WorldGems::Earned(), 8);
}

}  // namespace
