/*
 * Runs the first start-up steps in order: Awake settles developer mode, StartUp waits for any
 * confirmation, and SetResolution either finishes at once or requests a new size and starts two
 * routines that race. WatchResolution and TimeOutResolution share the completed flag, so the first
 * to finish ends the start-up and the other returns without acting. Both outcomes go through
 * ResolutionChangeEnded, which switches the camera back on and loads the next scene.
 */
#include "game/core/resolution_script.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "engine/prefs/prefs.h"
#include "game/core/developer_tools.h"
#include "game/core/display_math.h"

void ResolutionScript::Describe(engine::Fields<ResolutionScript>& f) {
    f.Field("developerGameobject", &ResolutionScript::developerGameobject);
    f.Field("developerConfirmationButton", &ResolutionScript::developerConfirmationButton);
    f.Field("currentCamera", &ResolutionScript::currentCamera);
    f.Op("SetDeveloperConfirmed", &ResolutionScript::SetDeveloperConfirmed);
}

void ResolutionScript::Awake() {
    // Starts cleared so that StartUp's wait passes straight through unless the developer branch
    // below sets it.
    developerConfirmation = false;
    SetConfirmationButtonVisible(false);
    engine::GameObject* overlay = developerGameobject.Get();
    const bool overlayOn = overlay && overlay->ActiveInHierarchy();
    // Any one source is enough: an overlay left active in the scene, the program option or the
    // stored key.
    if (overlayOn || ForceDeveloper || engine::Prefs::GetInt(DeveloperModeForcedByUserKey, 0) == 1) {
        if (overlay) overlay->SetActive(true);
        DeveloperTools::DebugMode = true;
        // Developer mode keeps the log on, whoever switched it on.
        engine::Log::SetEnabled(true);
        developerConfirmation = true;
        SetConfirmationButtonVisible(true);
    } else {
        DeveloperTools::DebugMode = false;
        if (overlay) engine::Destroy(overlay);
    }
}

void ResolutionScript::Start() {
    StartRoutine(StartUp());
}

void ResolutionScript::SetDeveloperConfirmed() {
    // StartUp waits on this flag; clearing it is what lets the routine go on.
    developerConfirmation = false;
    SetConfirmationButtonVisible(false);
}

bool ResolutionScript::ResolutionAlreadyTimedOut() {
    // The key's presence is the answer; its value is not read.
    return engine::Prefs::HasKey(RESOLUTION_TIMED_OUT_KEY);
}

void ResolutionScript::SetConfirmationButtonVisible(bool visible) {
    if (engine::GameObject* button = developerConfirmationButton.Get()) button->SetActive(visible);
}

engine::Routine ResolutionScript::StartUp() {
    engine::Log::Info("Initial screen resolution: {}/{}", engine::Screen::width(), engine::Screen::height());
    // Named, not a temporary of the co_await: GCC warns (-Wsubobject-linkage) when a lambda's
    // closure lands in a coroutine frame compiled in a unity unit.
    std::function<bool()> confirmed = [this] { return !developerConfirmation; };
    co_await engine::WaitUntil{std::move(confirmed)};
    co_await engine::WaitForSeconds{0.1f};
    SetCameraActive(false);
    SetResolution();
}

void ResolutionScript::SetResolution() {
    const std::optional<Resolution> target =
        ComputeTargetResolution(engine::Screen::width(), engine::Screen::height());
    if (!target || ResolutionAlreadyTimedOut()) {
        engine::Log::Info("No need to change resolution.");
        ResolutionChangeEnded();
        return;
    }
    targetWidth = target->width;
    targetHeight = target->height;
    engine::Log::Info("Setting resolution to: {}/{}", targetWidth, targetHeight);
    // The new size may not be in effect when this call returns, so one routine polls for it and
    // the other limits the wait.
    engine::Screen::SetResolution(targetWidth, targetHeight, true);
    StartRoutine(WatchResolution());
    StartRoutine(TimeOutResolution());
}

engine::Routine ResolutionScript::WatchResolution() {
    while (engine::Screen::width() != targetWidth) co_await engine::NextFrame{};
    // The loop above has no limit of its own; if the width never arrives, TimeOutResolution is
    // what moves the start-up on.
    co_await engine::EndOfFrame{};
    // The timeout may have finished while this routine was waiting; without the check the next
    // scene would be requested twice.
    if (completed) co_return;
    completed = true;
    engine::Log::Info("Resolution change successfull");
    ResolutionChangeEnded();
}

engine::Routine ResolutionScript::TimeOutResolution() {
    co_await engine::WaitForSeconds{RESOLUTION_TIMEOUT};
    if (completed) co_return;
    completed = true;
    // Stored rather than kept in memory, so later starts skip the attempt in SetResolution.
    engine::Prefs::SetInt(RESOLUTION_TIMED_OUT_KEY, 1);
    engine::Log::Info("Resolution change timeout");
    ResolutionChangeEnded();
}

void ResolutionScript::ResolutionChangeEnded() {
    engine::Log::Info("Resolution change ended. Loading InitialScene");
    SetCameraActive(true);
    engine::Runtime::Current().LoadScene(NEXT_SCENE_NAME);
}

void ResolutionScript::SetCameraActive(bool active) {
    engine::Camera* camera = currentCamera.Get();
    // The walk below begins at this component's own transform, so a camera on the same object
    // counts as well as one on an ancestor. Such a camera is left as it is, whether active is true
    // or false.
    if (!camera) return;
    // Switching off our own branch would end the routines that finish start-up.
    for (const engine::Transform* t = &transform(); t; t = t->Parent())
        if (t == &camera->transform()) {
            engine::Log::Warning(
                "ResolutionScript: the start-up camera must not carry or hold this component");
            return;
        }
    camera->gameObject().SetActive(active);
}
