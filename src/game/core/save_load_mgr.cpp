#include "game/core/save_load_mgr.h"

#include "game/world/level.h"

engine::Event<> SaveLoadMgr::OnSave;
engine::Event<> SaveLoadMgr::OnLoad;

void SaveLoadMgr::Describe(engine::Fields<SaveLoadMgr>& f) {
    f.Op("Save", &SaveLoadMgr::Save).Op("Load", &SaveLoadMgr::Load);
}

void SaveLoadMgr::SingletonAwake() {
    _afterWorldLoaded = Level::OnAfterWorldLoaded.Subscribe([this] { Load(); });
}

void SaveLoadMgr::OnDestroy() {
    _afterWorldLoaded.Reset();
}

void SaveLoadMgr::Save() {
    if (OnSave.HasListeners()) OnSave.Raise();
}

void SaveLoadMgr::Load() {
    if (OnLoad.HasListeners()) OnLoad.Raise();
}
