/*
 * Applies application-wide settings at creation, then waits LOAD_DELAY in a routine before loading
 * the next scene.
 */
#include "game/core/initial_script.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/application.h"
#include "engine/tween/tweens.h"
#include "game/core/developer_tools.h"

void InitialScript::Awake() {
    using engine::Application;
    Application::SetSleepTimeout(Application::SleepSystemSetting);
    Application::SetTargetFrameRate(60);
    Application::SetQualityLevel(0, true);
    Application::SetVSyncCount(1);
    Application::SetMultiTouchEnabled(false);
    // Only ever switches the log off, so a log that ResolutionScript enabled for developer mode
    // stays on.
    if (!DeveloperTools::DebugMode) engine::Log::SetEnabled(false);
    if (engine::Tweens::Find()) engine::Tweens::SetCapacity(500, 300);
}

void InitialScript::Start() {
    StartRoutine(LoadNextScene());
}

engine::Routine InitialScript::LoadNextScene() {
    co_await engine::WaitForSeconds{LOAD_DELAY};
    engine::Runtime::Current().LoadScene(NEXT_SCENE_NAME);
}
