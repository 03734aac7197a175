/*
 * Draws all values from one shared engine with a fixed default seed, so results depend on the
 * order of calls.
 */
#include "engine/core/random.h"

#include <cmath>

namespace engine {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine{0x7157bead};
    return engine;
}

void Random::Seed(uint64_t seed) {
    Engine().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // This distribution excludes its upper end, so the bound moves up one float to make
    // maxInclusive reachable.
    std::uniform_real_distribution<float> dist(minInclusive, std::nextafter(maxInclusive, INFINITY));
    return dist(Engine());
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

glm::vec3 Random::InsideUnitSphere() {
    // Points outside the sphere are redrawn, which keeps the density even but makes the number of
    // draws vary.
    for (;;) {
        glm::vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        glm::vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

}  // namespace engine
