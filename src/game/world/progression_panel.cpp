/*
 * Shows the worlds one page at a time, a page being as long as the row of cells. Awake collects
 * the cells and subscribes to the world events; those events and Start lead to OnLevelLoaded,
 * which reads the current world from Storage::LevelTotal and fills each cell with what CellFor
 * works out.
 */
#include "game/world/progression_panel.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/core/storage.h"
#include "game/shared/content_warning.h"
#include "game/world/level.h"

void ProgressionPanel::Describe(engine::Fields<ProgressionPanel>& f) {
    f.Field("entries", &ProgressionPanel::entries);
    f.Op("OnLevelLoaded", &ProgressionPanel::OnLevelLoaded);
}

ProgressionPanel::Cell ProgressionPanel::CellFor(int levelTotal, int cellCount, int b) {
    Cell cell;
    if (cellCount <= 0) return cell;
    const int l = std::max(levelTotal, 0);
    // With 5 cells and world 7, page is 1 and current is 2: cell 2 holds Level 7, cells 0 and 1
    // are ACTIVE, cells 3 and 4 INACTIVE.
    const int page = l / cellCount;
    const int current = l % cellCount;
    cell.Level = cellCount * page + b;
    cell.State = b == current  ? ProgressionPanelEntryState::CURRENT
                 : b < current ? ProgressionPanelEntryState::ACTIVE
                               : ProgressionPanelEntryState::INACTIVE;
    cell.Skull = b == SKULL_CELL;
    // Level starts at 0, so the key falls on displayed numbers that are multiples of the
    // frequency. A cell can carry both skull and key, and either one hides the number.
    cell.Key = (cell.Level + 1) % Storage::KEYS_LEVEL_FREQUENCY == 0;
    cell.ShowsNumber = !cell.Skull && !cell.Key;
    return cell;
}

void ProgressionPanel::Awake() {
    // Whatever the scene listed is dropped; the order in which the children are found decides each
    // cell's position b.
    entries.clear();
    for (ProgressionPanelEntry* entry : gameObject().GetComponentsInChildren<ProgressionPanelEntry>(true))
        entries.emplace_back(entry);
    if (entries.size() <= size_t(SKULL_CELL))
        ContentWarning(gameObject(), "ProgressionPanel",
                       "fewer than five cells; no cell shows the boss world");
    _worldLoaded = Level::OnWorldLoaded.Subscribe([this] { OnLevelLoaded(); });
    // The move to the next world loads no scene; the row must follow it all the same.
    _nextWorldLoaded = Level::OnNextWorldLoaded.Subscribe([this] { OnLevelLoaded(); });
}

void ProgressionPanel::OnDestroy() {
    _worldLoaded.Reset();
    _nextWorldLoaded.Reset();
}

void ProgressionPanel::OnLevelLoaded() {
    const int n = int(entries.size());
    for (int b = 0; b < n; ++b) {
        ProgressionPanelEntry* entry = entries[size_t(b)].Get();
        if (!entry) continue;
        const Cell cell = CellFor(Storage::LevelTotal.Get(), n, b);
        entry->Level = cell.Level;
        entry->SetState(cell.State);
        if (engine::GameObject* skull = entry->skull.Get()) skull->SetActive(cell.Skull);
        if (engine::GameObject* key = entry->key.Get()) key->SetActive(cell.Key);
        if (engine::Text* text = entry->levelText.Get()) {
            text->SetText(std::to_string(cell.Level + 1));
            text->gameObject().SetActive(cell.ShowsNumber);
        }
    }
}
