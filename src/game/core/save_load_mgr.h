#pragma once

#include "engine/core/event.h"
#include "engine/core/type_registry.h"
#include "game/core/core_events.h"
#include "game/core/singleton_behaviour.h"

// Broadcasts save and load to every owner of saved state. Load follows each world load.
class SaveLoadMgr final : public SingletonBehaviour<SaveLoadMgr> {
public:
    static inline engine::Event<>& OnSave = CoreEvents::OnSave;
    static inline engine::Event<>& OnLoad = CoreEvents::OnLoad;

    static void Describe(engine::Fields<SaveLoadMgr>& f);

    void Save();
    void Load();

private:
    void SingletonAwake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    engine::Subscription _afterWorldLoaded;
    engine::Subscription _quitting;
};
