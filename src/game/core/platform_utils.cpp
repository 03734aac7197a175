/*
 * Answers platform questions from what the engine reports at the time of the call, keeping no
 * state of its own. The desktop test builds on the Windows and macOS ones, so their editors count
 * as desktop too, and the aspect ratio is derived from the view held by ScreenUtils.
 */
#include "game/core/platform_utils.h"

#include "engine/platform/application.h"
#include "game/core/screen_utils.h"

using engine::Application;
using engine::RuntimePlatform;

bool PlatformUtils::isAndroid() {
    return Application::platform() == RuntimePlatform::Android;
}

bool PlatformUtils::isApple() {
    return Application::platform() == RuntimePlatform::IPhonePlayer;
}

bool PlatformUtils::isWindows() {
    const RuntimePlatform p = Application::platform();
    return p == RuntimePlatform::WindowsPlayer || p == RuntimePlatform::WindowsEditor;
}

bool PlatformUtils::isMac() {
    const RuntimePlatform p = Application::platform();
    return p == RuntimePlatform::OSXPlayer || p == RuntimePlatform::OSXEditor;
}

bool PlatformUtils::IsEditorPlatform() {
    return Application::isEditor();
}

bool PlatformUtils::isDesktopPlatform() {
    return isWindows() || isMac() || Application::platform() == RuntimePlatform::LinuxPlayer;
}

AspectRatio PlatformUtils::GetAspectRatio() {
    const float width = ScreenUtils::ScreenWidth();
    // Written as a negation so that a NaN width is caught along with zero, before the division.
    if (!(width > 0)) return AspectRatio::RATIO_2_2;
    return ClassifyAspectRatio(ScreenUtils::ScreenHeight() / width);
}
