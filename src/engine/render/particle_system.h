#pragma once

#include <random>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/field_codecs.h"

namespace engine {

struct ParticleBurst {
    float Time = 0;  // seconds into each cycle
    int Count = 10;
    static void Describe(Fields<ParticleBurst>& f) {
        f.Field("Time", &ParticleBurst::Time);
        f.Field("Count", &ParticleBurst::Count);
    }
};

struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float Life01() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

// Simple CPU particles in world space, simulated in Update on scaled time (headless too) and drawn
// by the renderer as camera-facing quads. Directions spread in a cone around the transform's up.
class ParticleSystem final : public Behaviour {
public:
    bool PlayOnAwake = true;
    bool Looping = true;
    float Duration = 1.0f;  // one cycle of rate and bursts
    float RateOverTime = 10;
    std::vector<ParticleBurst> Bursts;
    float Lifetime = 1.0f;
    float StartSpeed = 2.0f;
    float SpreadAngle = 25.0f;  // degrees from up
    float StartSize = 0.3f;
    float EndSize = 0.1f;
    glm::vec4 StartColor{1, 1, 1, 1};
    glm::vec4 EndColor{1, 1, 1, 0};
    float Gravity = 0;  // multiples of 9.81 m/s^2 downwards
    int MaxParticles = 500;
    // Set by an interface painter on the same object; the world's effects pass then skips it.
    bool DrawnOnCanvas = false;

    static void Describe(Fields<ParticleSystem>& f);

    // Makes room for as many particles as one cycle keeps alive at once; waking does it too.
    // A system that sleeps until first needed (a unit's flames) can have it made ahead.
    void Prepare();
    void Play();
    // Ends emission; live particles finish their lives.
    void Stop();
    void Clear() { particles_.clear(); }
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    // Playing or still has live particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    float SizeAt(const Particle& p) const;
    glm::vec4 ColorAt(const Particle& p) const;
    // Advances by dt seconds (Update calls it with the frame's scaled delta).
    void Simulate(float dt);

private:
    void Awake() override;
    void Update() override;
    void EmitCycle(float from, float to);

    std::vector<Particle> particles_;
    std::minstd_rand rng_{12345};
    bool playing_ = false;
    float cycleTime_ = 0;
    float rateCarry_ = 0;
};

}  // namespace engine
