#include "game/core/developer_tools.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"

void DeveloperTools::Describe(engine::Fields<DeveloperTools>& f) {
    f.Field("buttonsWrapper", &DeveloperTools::buttonsWrapper);
    f.Field("eventSystem", &DeveloperTools::eventSystem);
    f.Field("eraseConfirmation", &DeveloperTools::eraseConfirmation);
    f.Op("ToggleButtonsWrapper", &DeveloperTools::ToggleButtonsWrapper);
    f.Op("Dev_DeleteSavedData", &DeveloperTools::Dev_DeleteSavedDataOp);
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

bool DeveloperTools::Dev_DeleteSavedData() {
    const float now = engine::Time::unscaledTime();
    if (now > eraseArmedUntil_) {
        eraseArmedUntil_ = now + kEraseConfirmSeconds;
        engine::Log::Info("Developer tools: {}", ERASE_CONFIRM_MESSAGE);
        if (engine::GameObject* ask = eraseConfirmation.Get()) ask->SetActive(true);
        return false;
    }
    eraseArmedUntil_ = -1.0f;
    if (engine::GameObject* ask = eraseConfirmation.Get()) ask->SetActive(false);
    engine::Log::Info("Developer tools: deleting all saved data");
    engine::Prefs::DeleteAll();
    return true;
}
