/*
 * Emits, moves and drops particles on the CPU. Update passes the frame's delta to Simulate, which
 * first ages and moves the live particles, then, while playing, hands the stretch of the cycle
 * just covered to EmitCycle, which turns rate and bursts into counts for Emit. Play and Stop only
 * switch emission, so particles already out keep moving either way.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

void ParticleSystem::Describe(Fields<ParticleSystem>& f) {
    f.Field("PlayOnAwake", &ParticleSystem::PlayOnAwake);
    f.Field("Looping", &ParticleSystem::Looping);
    f.Field("Duration", &ParticleSystem::Duration);
    f.Field("RateOverTime", &ParticleSystem::RateOverTime);
    f.Field("Bursts", &ParticleSystem::Bursts);
    f.Field("Lifetime", &ParticleSystem::Lifetime);
    f.Field("StartSpeed", &ParticleSystem::StartSpeed);
    f.Field("SpreadAngle", &ParticleSystem::SpreadAngle);
    f.Field("StartSize", &ParticleSystem::StartSize);
    f.Field("EndSize", &ParticleSystem::EndSize);
    f.Field("StartColor", &ParticleSystem::StartColor);
    f.Field("EndColor", &ParticleSystem::EndColor);
    f.Field("Gravity", &ParticleSystem::Gravity);
    f.Field("MaxParticles", &ParticleSystem::MaxParticles);
    f.Op("Play", &ParticleSystem::Play);
    f.Op("Stop", &ParticleSystem::Stop);
    f.Op("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::Awake() {
    Prepare();
    if (PlayOnAwake) Play();
}

// A pooled effect played again and again then never grows while it plays.
void ParticleSystem::Prepare() {
    // Rate 10 and lifetime 1 give 10 + 1, and a burst of 10 makes 21; MaxParticles caps the
    // result.
    float alive = std::max(RateOverTime * Lifetime, 0.0f) + 1.0f;
    for (const ParticleBurst& b : Bursts) alive += float(std::max(b.Count, 0));
    particles_.reserve(size_t(std::clamp(int(std::ceil(alive)), 0, std::max(MaxParticles, 0))));
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Play() {
    playing_ = true;
    cycleTime_ = 0;
    rateCarry_ = 0;
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Emit(int count) {
    // Most steps of a slow rate emit nothing: the cone and the pose are not worth working out.
    if (count <= 0 || int(particles_.size()) >= MaxParticles) return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float cosSpread = std::cos(glm::radians(std::clamp(SpreadAngle, 0.0f, 180.0f)));
    const glm::vec3 origin = transform().Position();
    const glm::quat rotation = transform().Rotation();
    for (int i = 0; i < count && int(particles_.size()) < MaxParticles; ++i) {
        // An even pick of the cosine, not the angle, spreads directions evenly over the cone's cap
        // instead of crowding its axis. A spread of 0 gives straight up, 180 the whole sphere.
        const float cosTheta = glm::mix(cosSpread, 1.0f, unit(rng_));
        const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
        const float phi = glm::two_pi<float>() * unit(rng_);
        const glm::vec3 dir(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
        particles_.push_back({origin, rotation * dir * StartSpeed, 0.0f, Lifetime});
    }
}

void ParticleSystem::EmitCycle(float from, float to) {
    // The fraction carries over between steps: at rate 10, a 0.25 s step gives 2.5, so 2 are
    // emitted and 0.5 waits; the next step reaches 3.
    rateCarry_ += RateOverTime * (to - from);
    const int fromRate = int(rateCarry_);
    rateCarry_ -= float(fromRate);
    Emit(fromRate);
    for (const ParticleBurst& b : Bursts)
        if (b.Time >= from && b.Time < to) Emit(b.Count);
}

void ParticleSystem::Simulate(float dt) {
    const glm::vec3 pull(0, -9.81f * Gravity * dt, 0);
    // Moved and closed up in one pass; the dead are dropped before they move.
    size_t kept = 0;
    for (const Particle& old : particles_) {
        Particle p = old;
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += pull;
        p.position += p.velocity * dt;
        // kept never passes the read position, so no unread particle is overwritten.
        particles_[kept++] = p;
    }
    particles_.resize(kept);
    // Emission comes after the move, so new particles stay at their origin until the next step.
    if (!playing_) return;
    const float from = cycleTime_;
    cycleTime_ += dt;
    // A burst at time 0 must fire on the very first step, hence the half-open [from, to).
    EmitCycle(from, std::min(cycleTime_, Duration));
    if (cycleTime_ < Duration) return;
    if (!Looping) {
        playing_ = false;
        return;
    }
    // The overshoot opens the next cycle: with Duration 1, a time of 1.25 wraps to 0.25, and the
    // call below emits for [0, 0.25), including bursts at 0.
    cycleTime_ = Duration > 0 ? std::fmod(cycleTime_ - Duration, Duration) : 0;
    EmitCycle(0, cycleTime_);
}

float ParticleSystem::SizeAt(const Particle& p) const {
    return glm::mix(StartSize, EndSize, std::clamp(p.Life01(), 0.0f, 1.0f));
}

glm::vec4 ParticleSystem::ColorAt(const Particle& p) const {
    return glm::mix(StartColor, EndColor, std::clamp(p.Life01(), 0.0f, 1.0f));
}

}  // namespace engine
