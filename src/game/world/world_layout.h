#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

// One place of the world that moves as a whole: a site, the building it raises and whatever
// stands with them (the carrier's stop at the sawmill). The first part's position is the spot.
struct WorldPlot {
    std::string Name;
    std::vector<engine::Ref<engine::Transform>> Parts;

    static void Describe(engine::Fields<WorldPlot>& f);
};

// One arrangement of the plots: Spots[i] is the plot whose first-world spot plot i takes.
struct WorldArrangement {
    std::vector<int32_t> Spots;

    static void Describe(engine::Fields<WorldArrangement>& f);
};

// Rearranges the world's plots from world to world: the first world keeps the scene's places,
// every later one takes the arrangements in turn (the second world the first arrangement, and so
// on round). Only positions move; the objects, their order and their save keys stay.
class WorldLayout final : public engine::Behaviour {
public:
    std::vector<WorldPlot> Plots;
    std::vector<WorldArrangement> Arrangements;

    static void Describe(engine::Fields<WorldLayout>& f);
    void CheckContent(engine::ContentCheck& check) const override;

    // The arrangement of a world index, -1 for the scene's own places.
    static int ArrangementIndex(int32_t levelTotal, int arrangementCount);
    int Current() const { return _current; }
    // Puts every plot where the world index wants it.
    void Arrange(int32_t levelTotal);

private:
    void Awake() override;
    void OnDestroy() override;

    std::vector<std::vector<glm::vec3>> _home;
    int _current = -1;
    engine::Subscription _nextWorld;
};
