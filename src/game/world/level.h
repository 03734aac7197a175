#pragma once

#include "engine/core/event.h"
#include "game/core/singleton_behaviour.h"

// The world controller of the main scene. For now it carries the world events and the first-launch
// data steps; the sites, generators, stations, battles and colour themes it owns join it as their
// types arrive.
class Level final : public SingletonBehaviour<Level> {
public:
    static engine::Event<> OnWorldLoaded;
    static engine::Event<> OnAfterWorldLoaded;
    static engine::Event<> OnNextWorldLoaded;
    static engine::Event<> BattleStarted;

    // Collects the world's sites, generators, stations and themed renderers from under this object
    // and numbers them. The world has none of those yet, so there is nothing to collect.
    void FillData();
    // Erases the whole preference store, then force-resets every construction site.
    void ResetPrefs();
    void ResetAllData();

private:
    void ResetConstructionSites(bool force);
};
