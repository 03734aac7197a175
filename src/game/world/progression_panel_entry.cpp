/*
 * Colours the square of one cell by its state; the number, skull and key are only held here, and
 * ProgressionPanel fills them in.
 */
#include "game/world/progression_panel_entry.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/const.h"

void ProgressionPanelEntry::Describe(engine::Fields<ProgressionPanelEntry>& f) {
    f.Field("square", &ProgressionPanelEntry::square);
    f.Field("skull", &ProgressionPanelEntry::skull);
    f.Field("key", &ProgressionPanelEntry::key);
    f.Field("Level", &ProgressionPanelEntry::Level);
    f.Field("levelText", &ProgressionPanelEntry::levelText);
}

void ProgressionPanelEntry::SetState(ProgressionPanelEntryState state) {
    const auto* colors = Tarvex::Constants::Const::Colors();
    engine::Image* image = square.Get();
    // Without the colour constants or a square image the cell keeps the colour it has.
    if (!colors || !image) return;
    switch (state) {
        case ProgressionPanelEntryState::ACTIVE:
            image->Color = colors->progressionPanelActive;
            break;
        case ProgressionPanelEntryState::INACTIVE:
            image->Color = colors->progressionPanelInactive;
            break;
        case ProgressionPanelEntryState::CURRENT:
            image->Color = colors->progressionPanelCurrent;
            break;
        // An enum can hold a value outside its named ones, for example through a cast.
        default:
            break;
    }
}
