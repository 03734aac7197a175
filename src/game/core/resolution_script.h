#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"

// The first start-up scene: decides the developer mode, lowers the rendering resolution of large
// displays (until one attempt has timed out on this device) and loads the second scene.
class ResolutionScript final : public engine::Behaviour {
public:
    static constexpr const char* NEXT_SCENE_NAME = "Tarvex_SecondScene";
    static constexpr const char* DeveloperModeForcedByUserKey = "DeveloperModeForcedByUserKey";
    static constexpr const char* RESOLUTION_TIMED_OUT_KEY = "ResolutionAlreadyTimedOut";
    static constexpr float RESOLUTION_TIMEOUT = 2.0f;

    // Set by the program's --developer option: developer mode for this run.
    static inline bool ForceDeveloper = false;

    engine::Ref<engine::GameObject> developerGameobject;
    engine::Ref<engine::GameObject> developerConfirmationButton;
    bool developerConfirmation = false;
    int targetWidth = 0;
    int targetHeight = 0;
    bool completed = false;
    engine::Ref<engine::Camera> currentCamera;

    static void Describe(engine::Fields<ResolutionScript>& f);

    // The confirmation button: lets a developer start-up continue.
    void SetDeveloperConfirmed();
    static bool ResolutionAlreadyTimedOut();

private:
    void Awake() override;
    void Start() override;

    void SetConfirmationButtonVisible(bool visible);
    engine::Routine StartUp();
    void SetResolution();
    engine::Routine WatchResolution();
    engine::Routine TimeOutResolution();
    void ResolutionChangeEnded();
    void SetCameraActive(bool active);
};
