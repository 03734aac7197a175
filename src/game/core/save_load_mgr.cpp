#include "game/core/save_load_mgr.h"

#include "engine/core/runtime.h"
#include "game/core/core_events.h"

void SaveLoadMgr::Describe(engine::Fields<SaveLoadMgr>& f) {
    f.Op("Save", &SaveLoadMgr::Save);
    f.Op("Load", &SaveLoadMgr::Load);
    f.Event("OnSave", &SaveLoadMgr::OnSave);
    f.Event("OnLoad", &SaveLoadMgr::OnLoad);
}

void SaveLoadMgr::SingletonAwake() {
    _afterWorldLoaded = CoreEvents::OnAfterWorldLoaded.Subscribe([this] { Load(); });
    // Owners that save on a timer would lose up to a cycle of progress when the app closes.
    _quitting = engine::Runtime::Current().ApplicationQuitting.Subscribe([this] { Save(); });
}

void SaveLoadMgr::OnDestroy() {
    _afterWorldLoaded.Reset();
    _quitting.Reset();
}

void SaveLoadMgr::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void SaveLoadMgr::Save() {
    if (OnSave.HasListeners()) OnSave.Raise();
}

void SaveLoadMgr::Load() {
    if (OnLoad.HasListeners()) OnLoad.Raise();
}
