#pragma once

// The creation order of the game's components, the one place its numbers live. A scene creates,
// starts and steps its components by this number (lower first), then in hierarchy order; a
// component not listed here uses Default. Each folder's registration names its entries from here.
// One entry and one reason per line, ordered by value; tests/game/core/execution_order_test.cpp
// checks the "created before" pairs the reasons rely on.
namespace ExecutionOrder {
enum : int {
    ResolutionScript = -300,          // start-up decisions before anything else wakes
    InitialScript = -300,             // start-up decisions before anything else wakes
    DeveloperTools = -290,            // after the start-up scripts have decided the developer mode
    GamePool = -260,                  // its copies exist before anything spawns at its creation
    MenuPool = -260,                  // its copies exist before anything spawns at its creation
    ScreenUtils = -250,               // the view is captured before any layout reads it
    Level = -200,                     // numbers the sites and stations before GMgr and before they read keys
    GMgr = -100,                      // the first launch erases the store before anything reads it
    WorldLayout = -95,                // reads the world number after the first-launch erase
    LabStages = -95,                  // its count loads after the erase; shuts stages before their sites wake
    GameSettings = -90,               // a singleton others reach at creation, after the erase
    SaveLoadMgr = -90,                // a singleton others reach at creation, after the erase
    AppMgr = -90,                     // a singleton others reach at creation, after the erase
    AdManager = -90,                  // the offers read its purpose from their creation on
    DialogMgr = -90,                  // openers reach it at creation, after the erase
    PlayerShopPreviewPlatform = -90,  // the dialogs switch its camera from their creation on
    AudioManager = -85,               // reads GameSettings; others may play a sound at creation
    Controls = -80,                   // pointer flags are set before any step reads them
    PlayerController = -70,           // polls Controls; the rest reach it as the singleton
    ResourceMgr = -60,                // loads the resource counts after the first-launch erase
    UpgradeData = -55,                // reads its level before the sites switch on what reads its Value
    TurretCosts = -55,                // after ResourceMgr has read the counts its buttons show
    Deliverable = -50,             // reads the cost Level numbered and GMgr stored; a missing one reads built
    WoodStack = -50,               // fills its pile from the game pool, after the erase of its flag
    TDDragDrop = -50,              // steps on this frame's pointer flags, after Controls
    TowerSelection = -45,          // after the drag step, so a press that starts a drag is seen alike
    TowerDefense = -40,            // the arena restores its saved towers at creation
    ButtonBaseEventTrigger = -10,  // wakes before the button that hooks into it
    Default = 0,                   // everything else; enemies walk before the towers aim
    Lab = 0,                       // after its own site, whose load it overrides with the lab's keys
    Towers = 10,                   // aim at where the enemies stand this frame
    Views = 10,                    // UpgradeDataView, MarketTradeView show values already loaded
    Tutorial = 20,                 // starts after Level's start has made the battle a restart clears
};
}  // namespace ExecutionOrder
