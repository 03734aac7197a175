#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

// The developer overlay. It outlives the start-up scenes so its buttons stay at hand in the game.
class DeveloperTools final : public engine::Behaviour {
public:
    static constexpr const char* SECOND_SCENE_NAME = "Tarvex_SecondScene";

    // Decided once per run by the first scene.
    static inline bool DebugMode = false;

    engine::Ref<engine::GameObject> buttonsWrapper;
    // The overlay's own input dispatcher; the second scene brings its own.
    engine::Ref<engine::GameObject> eventSystem;
    // The "Erase all progress?" panel, shown exactly while an erase waits for its confirmation.
    engine::Ref<engine::GameObject> eraseConfirmation;

    static void Describe(engine::Fields<DeveloperTools>& f);

    static constexpr float kEraseConfirmSeconds = 3.0f;
    static constexpr const char* ERASE_CONFIRM_MESSAGE = "Tap again to erase all saved data";

    void ToggleButtonsWrapper();
    // Erases every saved value, but only when tapped a second time within a few seconds: the first
    // tap shows the confirmation panel. Returns whether the store was erased.
    bool Dev_DeleteSavedData();
    void Dev_DeleteSavedDataOp() { Dev_DeleteSavedData(); }
    // The panel's two buttons. Erase works only while the panel asks; after it, it does nothing.
    bool ConfirmErase();
    void ConfirmEraseOp() { ConfirmErase(); }
    void CancelErase();
    bool EraseArmed() const;

private:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void ShowConfirmation(bool shown);
    void EraseAll();
    void OnSceneLoaded(engine::Scene& scene);

    engine::Subscription _sceneLoaded;
    float _eraseArmedUntil = -1.0f;  // unscaled seconds
};
