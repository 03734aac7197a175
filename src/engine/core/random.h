#pragma once

#include <cstdint>
#include <random>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The engine's one source of randomness. Headless runs seed it so a run is reproducible.
class Random {
public:
    static void Seed(uint64_t seed);
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // [0, 1]
    static glm::vec3 InsideUnitSphere();
    static glm::vec2 InsideUnitCircle();

private:
    static std::mt19937_64& Engine();
};

}  // namespace engine
