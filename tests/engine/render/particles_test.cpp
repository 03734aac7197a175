/*
 * Simulates particle systems without a renderer and checks how many particles live, how they start
 * and how they change with age. Emission and ageing are stepped by calling Simulate directly with
 * fixed steps, so the counts can be worked out by hand, while the last test goes through the
 * runtime to bring in the time scale. The fixture's emitter starts with no rate and no gravity, so
 * a test turns on what it wants to measure.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"

namespace {

constexpr float DT = 0.1f;

class ParticlesTest : public ::testing::Test {
protected:
    engine::ParticleSystem* Make(bool playOnAwake = false) {
        auto* go = rt.ActiveScene().CreateObject("fx", nullptr);
        go->transform().SetPosition({0, 1, 0});
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        ps->RateOverTime = 0;
        ps->Gravity = 0;
        // Stopping ends the system's own emission only. Particles added with Emit still age and
        // move, which the tests using the default argument build on.
        if (!playOnAwake) ps->Stop();
        return ps;
    }
    engine::Runtime rt;  // no renderer: particles simulate headless
};

TEST_F(ParticlesTest, RateEmitsEvenlyAndCarriesFractions) {
    auto* ps = Make(true);
    ps->RateOverTime = 15;  // 1.5 per step
    // Long enough that nothing dies during the test, so the live count is also the total emitted.
    ps->Lifetime = 100;
    ps->Duration = 100;
    // Half a particle is left over after the first step and must be carried on. Dropping it each
    // time would give 10 particles instead of 15.
    for (int i = 0; i < 10; ++i) ps->Simulate(DT);
    EXPECT_EQ(ps->Particles().size(), 15u);
}

TEST_F(ParticlesTest, BurstsFireOncePerCycleAndLoop) {
    auto* ps = Make(true);
    ps->Bursts = {{0, 5}, {0.5f, 3}};
    ps->Duration = 1;
    ps->Lifetime = 100;
    ps->Simulate(DT);
    EXPECT_EQ(ps->Particles().size(), 5u) << "a burst at 0 fires on the first step";
    // Six steps in total reach 0.6 s, past the burst at 0.5 but short of the cycle's end: 5 + 3 =
    // 8.
    for (int i = 0; i < 5; ++i) ps->Simulate(DT);
    EXPECT_EQ(ps->Particles().size(), 8u);
    for (int i = 0; i < 5; ++i) ps->Simulate(DT);  // into the second cycle
    // At 1.1 s the burst at 0 has fired again, and the one at 0.5 is not due yet: 8 + 5 = 13.
    EXPECT_EQ(ps->Particles().size(), 13u);
    EXPECT_TRUE(ps->IsPlaying());
}

TEST_F(ParticlesTest, OneShotStopsAfterItsDurationAndEmitsNoMore) {
    auto* ps = Make(true);
    ps->Looping = false;
    ps->Bursts = {{0, 4}};
    ps->Duration = 0.3f;
    ps->Lifetime = 100;
    // Two seconds cover the 0.3 s duration more than six times, so a burst that repeated would
    // show.
    for (int i = 0; i < 20; ++i) ps->Simulate(DT);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->Particles().size(), 4u);
}

TEST_F(ParticlesTest, ParticlesDieAtTheirLifetime) {
    auto* ps = Make();
    // Falls between the third step at 0.3 s and the fourth at 0.4 s, so rounding in the summed
    // time cannot change the result.
    ps->Lifetime = 0.35f;
    ps->Emit(6);
    for (int i = 0; i < 3; ++i) ps->Simulate(DT);
    EXPECT_EQ(ps->Particles().size(), 6u);
    ps->Simulate(DT);
    EXPECT_TRUE(ps->Particles().empty());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticlesTest, StopEndsEmissionButLetsParticlesFinish) {
    auto* ps = Make(true);
    ps->RateOverTime = 10;
    ps->Lifetime = 0.5f;
    ps->Simulate(DT);
    ASSERT_EQ(ps->Particles().size(), 1u);
    ps->Stop();
    ps->Simulate(DT);
    EXPECT_EQ(ps->Particles().size(), 1u);
    EXPECT_TRUE(ps->IsAlive());
    // Six steps after Stop make 0.6 s, more than the whole 0.5 s lifetime.
    for (int i = 0; i < 5; ++i) ps->Simulate(DT);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticlesTest, SizeAndColourFollowLife) {
    auto* ps = Make();
    ps->Lifetime = 1;
    ps->StartSize = 1;
    ps->EndSize = 0;
    ps->StartColor = {1, 0, 0, 1};
    ps->EndColor = {0, 0, 1, 0};
    ps->Emit(1);
    // A quarter of the one-second life, so each value lies a quarter of the way from start to end:
    // red falls from 1 to 0.75 and blue rises from 0 to 0.25.
    ps->Simulate(0.25f);
    const engine::Particle& p = ps->Particles()[0];
    EXPECT_NEAR(ps->SizeAt(p), 0.75f, 1e-5f);
    const glm::vec4 c = ps->ColorAt(p);
    EXPECT_NEAR(c.r, 0.75f, 1e-5f);
    EXPECT_NEAR(c.b, 0.25f, 1e-5f);
    EXPECT_NEAR(c.a, 0.75f, 1e-5f);
}

TEST_F(ParticlesTest, SpeedSpreadAndGravity) {
    auto* ps = Make();
    ps->StartSpeed = 4;
    ps->SpreadAngle = 30;
    ps->Lifetime = 10;
    ps->Emit(50);
    for (const auto& p : ps->Particles()) {
        EXPECT_NEAR(glm::length(p.velocity), 4.0f, 1e-4f);
        // At most 30 degrees away from straight up, a speed of 4 keeps at least 4 * cos(30
        // degrees) = 3.46 of it vertical.
        EXPECT_GE(p.velocity.y, 4.0f * std::cos(glm::radians(30.0f)) - 1e-4f) << "inside the cone";
        EXPECT_EQ(p.position, glm::vec3(0, 1, 0));
    }
    // Gravity is a factor on 9.81 and acts on particles already emitted: half a second takes 4.905
    // off the upward speed.
    ps->Gravity = 1;
    const float before = ps->Particles()[0].velocity.y;
    ps->Simulate(0.5f);
    EXPECT_NEAR(ps->Particles()[0].velocity.y, before - 9.81f * 0.5f, 1e-3f);
}

TEST_F(ParticlesTest, CapacityCapsEmission) {
    auto* ps = Make();
    ps->MaxParticles = 8;
    ps->Lifetime = 10;
    // A request above the cap is cut to what fits, not refused as a whole.
    ps->Emit(20);
    EXPECT_EQ(ps->Particles().size(), 8u);
}

TEST_F(ParticlesTest, UpdateRunsOnTheFramesScaledTime) {
    auto* ps = Make();
    ps->Lifetime = 0.5f;
    ps->Emit(1);
    engine::Time::SetTimeScale(0);
    // One second of frames, twice the lifetime, so the particle would be gone if real time
    // counted.
    for (int i = 0; i < 60; ++i) rt.Step(1.0f / 60.0f);
    EXPECT_EQ(ps->Particles().size(), 1u) << "paused time holds particles";
    engine::Time::SetTimeScale(1);
    for (int i = 0; i < 60; ++i) rt.Step(1.0f / 60.0f);
    EXPECT_TRUE(ps->Particles().empty());
}

}  // namespace
