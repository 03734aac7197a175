/*
 * Moves the plots between spots according to the current world's arrangement. Awake records the
 * parts' scene positions as homes before anything moves, and Arrange works from those homes, so
 * repeated moves do not add up. LevelTotal has to be stored before OnNextWorldLoaded is raised,
 * since the handler reads it back.
 */
#include "game/world/world_layout.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/load_context.h"
#include "game/core/core_events.h"
#include "game/core/storage.h"

void WorldPlot::Describe(engine::Fields<WorldPlot>& f) {
    f.Field("Name", &WorldPlot::Name);
    f.Field("Parts", &WorldPlot::Parts);
}

void WorldArrangement::Describe(engine::Fields<WorldArrangement>& f) {
    f.Field("Spots", &WorldArrangement::Spots);
}

void WorldLayout::Describe(engine::Fields<WorldLayout>& f) {
    f.Field("Plots", &WorldLayout::Plots);
    f.Field("Arrangements", &WorldLayout::Arrangements);
}

// Each arrangement must hand every spot to exactly one plot, or two buildings would share one.
void WorldLayout::CheckContent(engine::ContentCheck& check) const {
    for (const WorldPlot& plot : Plots)
        if (plot.Parts.empty()) check.Fail("Plots", fmt::format("plot \"{}\" has no parts", plot.Name));
    for (size_t a = 0; a < Arrangements.size(); ++a) {
        std::vector<int32_t> spots = Arrangements[a].Spots;
        std::sort(spots.begin(), spots.end());
        bool permutation = spots.size() == Plots.size();
        // Sorted spots must read 0, 1, 2 and so on: for three plots {2, 0, 1} passes, while {0, 0,
        // 2} fails at index 1.
        for (size_t i = 0; permutation && i < spots.size(); ++i) permutation = spots[i] == int32_t(i);
        if (!permutation)
            check.Fail(
                "Arrangements",
                fmt::format("arrangement {} does not give each of the {} plots one spot", a, Plots.size()));
    }
}

int WorldLayout::ArrangementIndex(int32_t levelTotal, int arrangementCount) {
    // World 0 keeps the scene's own layout; with 3 arrangements, worlds 1 to 4 give 0, 1, 2, 0.
    if (levelTotal <= 0 || arrangementCount <= 0) return -1;
    return int((levelTotal - 1) % arrangementCount);
}

void WorldLayout::Awake() {
    _home.clear();
    for (const WorldPlot& plot : Plots) {
        std::vector<glm::vec3>& home = _home.emplace_back();
        // An empty part stores a zero so that home positions and Parts keep the same indices.
        for (const auto& part : plot.Parts) home.push_back(part ? part->Position() : glm::vec3(0.0f));
    }
    Arrange(Storage::LevelTotal.Get());
    _nextWorld = CoreEvents::OnNextWorldLoaded.Subscribe([this] { Arrange(Storage::LevelTotal.Get()); });
}

void WorldLayout::OnDestroy() {
    _nextWorld.Reset();
}

void WorldLayout::Arrange(int32_t levelTotal) {
    _current = ArrangementIndex(levelTotal, int(Arrangements.size()));
    for (size_t i = 0; i < Plots.size() && i < _home.size(); ++i) {
        size_t spot = i;
        if (_current >= 0) spot = size_t(Arrangements[size_t(_current)].Spots[i]);
        if (_home[i].empty() || _home[spot].empty()) continue;
        // Part 0 is the plot's anchor: with homes at x = 2 and x = 10, all its parts shift by 8
        // and keep their distances to each other.
        const glm::vec3 offset = _home[spot][0] - _home[i][0];
        for (size_t p = 0; p < Plots[i].Parts.size(); ++p)
            if (engine::Transform* part = Plots[i].Parts[p].Get()) part->SetPosition(_home[i][p] + offset);
    }
}
