#pragma once

#include "engine/core/event.h"

// The class-wide events core declares: what every layer hears of the world's progress and of saving,
// raised from above (the world, the lab, the save manager) so that none of the listeners below
// reaches up. The wallet events are each wallet's own (Storage::Keys.OnChanged …). The raisers keep
// these names as their own (Level::OnWorldLoaded, SaveLoadMgr::OnSave …).
class CoreEvents {
public:
    // The world's saved state is in place; the stations show it.
    static engine::Event<> OnWorldLoaded;
    // Raised right after OnWorldLoaded, for what reads what the first listeners set up.
    static engine::Event<> OnAfterWorldLoaded;
    // The game moved on to the next world; everything resets its per-world state.
    static engine::Event<> OnNextWorldLoaded;
    // The lab opened one more step (UnlockProgress has grown); counters and market rows check
    // whether they show.
    static engine::Event<> NewUnlockEvent;
    // Every owner of saved state stores it: on pause, on quit and when asked.
    static engine::Event<> OnSave;
    // Every owner of saved state reads it again, after each world load.
    static engine::Event<> OnLoad;
    // GameSettings::OpenSettingsDialog asks for the settings dialog; the dialogs, above, open it.
    static engine::Event<> SettingsDialogRequested;
};
