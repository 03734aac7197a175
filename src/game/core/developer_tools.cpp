/*
 * Runs the overlay's show and hide switch and a two-step erase of the preferences store. The first
 * request sets a deadline and shows the panel. A second request or the panel's confirmation within
 * that time erases, while a cancel or the per-frame check withdraws the question. All of them
 * share _eraseArmedUntil, where a negative value means that nothing is pending.
 */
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
    f.Op("ConfirmErase", &DeveloperTools::ConfirmEraseOp);
    f.Op("CancelErase", &DeveloperTools::CancelErase);
}

void DeveloperTools::Awake() {
    // Surviving scene loads keeps the subscription below alive until the second scene arrives.
    engine::DontDestroyOnLoad(&gameObject());
    _sceneLoaded =
        engine::Runtime::Current().SceneLoaded.Subscribe([this](engine::Scene& s) { OnSceneLoaded(s); });
}

void DeveloperTools::Update() {
    // An unanswered question goes away with its time, so the panel never outlives what it offers.
    if (_eraseArmedUntil >= 0.0f && !EraseArmed()) CancelErase();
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

bool DeveloperTools::EraseArmed() const {
    // Unscaled time keeps the window at three seconds even when game time is slowed or stopped:
    // armed at 10.0, it lasts through 13.0.
    return _eraseArmedUntil >= 0.0f && engine::Time::unscaledTime() <= _eraseArmedUntil;
}

bool DeveloperTools::Dev_DeleteSavedData() {
    if (EraseArmed()) {
        EraseAll();
        return true;
    }
    _eraseArmedUntil = engine::Time::unscaledTime() + kEraseConfirmSeconds;
    engine::Log::Info("Developer tools: {}", ERASE_CONFIRM_MESSAGE);
    ShowConfirmation(true);
    return false;
}

bool DeveloperTools::ConfirmErase() {
    if (!EraseArmed()) return false;
    EraseAll();
    return true;
}

void DeveloperTools::CancelErase() {
    // Also runs when nothing is pending; then it logs nothing and just hides the panel.
    if (_eraseArmedUntil >= 0.0f) engine::Log::Info("Developer tools: erase cancelled");
    _eraseArmedUntil = -1.0f;
    ShowConfirmation(false);
}

void DeveloperTools::ShowConfirmation(bool shown) {
    if (engine::GameObject* ask = eraseConfirmation.Get()) ask->SetActive(shown);
}

void DeveloperTools::EraseAll() {
    // Disarming comes first, so another tap after the erase has to ask again.
    _eraseArmedUntil = -1.0f;
    ShowConfirmation(false);
    engine::Log::Info("Developer tools: deleting all saved data");
    engine::Prefs::DeleteAll();
}
