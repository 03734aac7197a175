#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "game/world/progression_panel_entry.h"

// The row of worlds at the top of the heads-up display: the page of cells around the current
// world, with the passed, current and coming ones coloured apart.
class ProgressionPanel final : public engine::Behaviour {
public:
    // The boss marker sits on the fifth cell of every page.
    static constexpr int SKULL_CELL = 4;

    struct Cell {
        int Level = 0;
        ProgressionPanelEntryState State = ProgressionPanelEntryState::INACTIVE;
        bool Skull = false;
        bool Key = false;
        bool ShowsNumber = true;
    };

    std::vector<engine::Ref<ProgressionPanelEntry>> entries;

    static void Describe(engine::Fields<ProgressionPanel>& f);

    // What cell b of a panel of cellCount cells shows while world levelTotal (0-based) is played.
    static Cell CellFor(int levelTotal, int cellCount, int b);

    void OnLevelLoaded();

private:
    void Awake() override;
    // The world of the first start is there before anyone raises its load.
    void Start() override { OnLevelLoaded(); }
    void OnDestroy() override;

    engine::Subscription _worldLoaded;
    engine::Subscription _nextWorldLoaded;
};
