#include "game/core/developer_tools.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/prefs.h"

void DeveloperTools::Describe(engine::Fields<DeveloperTools>& f) {
    f.Field("buttonsWrapper", &DeveloperTools::buttonsWrapper);
    f.Field("eventSystem", &DeveloperTools::eventSystem);
    f.Op("ToggleButtonsWrapper", &DeveloperTools::ToggleButtonsWrapper);
    f.Op("Dev_DeleteSavedData", &DeveloperTools::Dev_DeleteSavedData);
}

void DeveloperTools::Awake() {
    engine::DontDestroyOnLoad(&gameObject());
    _sceneLoaded =
        engine::Runtime::Current().SceneLoaded.Subscribe([this](engine::Scene& s) { OnSceneLoaded(s); });
}

void DeveloperTools::OnDestroy() {
    _sceneLoaded.Reset();
}

void DeveloperTools::OnSceneLoaded(engine::Scene& scene) {
    if (scene.Name() != SECOND_SCENE_NAME || !DebugMode) return;
    if (engine::GameObject* dispatcher = eventSystem.Get()) engine::Destroy(dispatcher);
}

void DeveloperTools::ToggleButtonsWrapper() {
    if (engine::GameObject* wrapper = buttonsWrapper.Get()) wrapper->SetActive(!wrapper->ActiveSelf());
}

void DeveloperTools::Dev_DeleteSavedData() {
    engine::Log::Info("Developer tools: deleting all saved data");
    engine::Prefs::DeleteAll();
}
