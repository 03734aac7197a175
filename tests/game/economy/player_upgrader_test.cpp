/*
 * Raises the purchase events of two upgrades by hand and checks that the station carrying the
 * upgrader stretches in height and plays its particles. No real purchase takes place, so coins and
 * prices are not involved. The height is sampled after fixed steps of time: near its peak 0.2 s
 * after the event and back at 1 by 0.45 s.
 */
#include "game/economy/player_upgrader.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "game/economy/upgrade_data.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

class PlayerUpgraderTest : public ::testing::Test {
protected:
    PlayerUpgraderTest() {
        engine::Prefs::Install(store.get());
        rt.AddSystem<engine::Tweens>();
        engine::Scene& scene = rt.ActiveScene();
        strength = scene.CreateObject("Strength")->AddComponent<UpgradeData>();
        speed = scene.CreateObject("Speed")->AddComponent<UpgradeData>();
        engine::GameObject* station = scene.CreateObject("Station");
        sparks = scene.CreateObject("Sparks", &station->transform())->AddComponent<engine::ParticleSystem>();
        // Otherwise the particles could already be playing before a purchase.
        sparks->PlayOnAwake = false;
        // Its references are set before it joins the station, so it does not run there with null
        // upgrades.
        auto upgrader = std::make_unique<PlayerUpgrader>();
        upgrader->StrengthData = strength;
        upgrader->SpeedData = speed;
        upgrader->UpgradePS = sparks;
        station->AddComponent(std::move(upgrader));
        stationObject = station;
        Seconds(0.1f);
    }
    ~PlayerUpgraderTest() override { engine::Prefs::Install(nullptr); }

    void Seconds(float s) {
        // Adding one half rounds to the nearest frame, so a quotient just under 12 for 0.2 s does
        // not lose a frame.
        for (int i = 0; i < int(s / kDt + 0.5f); ++i) rt.Step(kDt);
    }
    float Height() const { return stationObject->transform().LocalScale().y; }

    // Declared before the runtime, so it is built first and destroyed after it.
    std::unique_ptr<engine::PrefStore> store =
        engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
    engine::Runtime rt;
    UpgradeData* strength = nullptr;
    UpgradeData* speed = nullptr;
    engine::ParticleSystem* sparks = nullptr;
    engine::GameObject* stationObject = nullptr;
};

TEST_F(PlayerUpgraderTest, EitherPurchaseBouncesTheStationAndSparks) {
    for (UpgradeData* bought : {strength, speed}) {
        SCOPED_TRACE(bought->gameObject().Name());
        // Clears the sparks of the previous round, which could otherwise satisfy the check for the
        // second upgrade.
        sparks->Stop();
        bought->OnUpgradeBought.Raise();
        EXPECT_TRUE(sparks->IsPlaying());
        Seconds(0.2f);
        EXPECT_NEAR(Height(), PlayerUpgrader::BOUNCE_SCALE, 0.02f);
        EXPECT_FLOAT_EQ(stationObject->transform().LocalScale().x, 1.0f) << "only the height bounces";
        Seconds(0.25f);
        EXPECT_NEAR(Height(), 1.0f, 1e-4f);
    }
}

TEST_F(PlayerUpgraderTest, APurchaseDuringABounceStartsItAfresh) {
    strength->OnUpgradeBought.Raise();
    // At 0.3 s the first bounce is past its peak and falling. Were the second event ignored, the
    // height would be back at 1 by 0.5 s, where the peak is expected.
    Seconds(0.3f);
    speed->OnUpgradeBought.Raise();
    Seconds(0.2f);
    EXPECT_NEAR(Height(), PlayerUpgrader::BOUNCE_SCALE, 0.02f);
    Seconds(0.25f);
    EXPECT_NEAR(Height(), 1.0f, 1e-4f);

    // A removed station no longer listens.
    engine::Destroy(stationObject);
    Seconds(0.1f);
    strength->OnUpgradeBought.Raise();
    // Destroying the station must remove its subscription, or the event would call into a
    // component that is gone.
    EXPECT_EQ(strength->OnUpgradeBought.ListenerCount(), 0u);
}

}  // namespace
