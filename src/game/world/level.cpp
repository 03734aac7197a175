#include "game/world/level.h"

#include "engine/prefs/prefs.h"

engine::Event<> Level::OnWorldLoaded;
engine::Event<> Level::OnAfterWorldLoaded;
engine::Event<> Level::OnNextWorldLoaded;
engine::Event<> Level::BattleStarted;

void Level::FillData() {}

void Level::ResetPrefs() {
    engine::Prefs::DeleteAll();
    ResetConstructionSites(true);
}

void Level::ResetAllData() {
    FillData();
    ResetPrefs();
}

// Construction sites come with the economy; they will be reset here in list order.
void Level::ResetConstructionSites(bool) {}
