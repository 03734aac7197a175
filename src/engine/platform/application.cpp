/*
 * Keeps the application-wide settings in one function-local static record that the accessors read
 * and write directly. A setter only stores its value; whoever uses the setting sees the change the
 * next time it asks, as the SDL window does with the frame cap and vertical sync after each swap.
 */
#include "engine/platform/application.h"

namespace engine {
namespace {
struct AppState {
    int targetFrameRate = -1;
    int qualityLevel = 2;
    int vSyncCount = 0;
    bool multiTouch = true;
    int sleepTimeout = Application::SleepSystemSetting;
#if defined(__ANDROID__)
    RuntimePlatform platform = RuntimePlatform::Android;
#elif defined(__APPLE__) && defined(TIMBERHOLD_EDITOR)
    RuntimePlatform platform = RuntimePlatform::OSXEditor;
#elif defined(__APPLE__)
    RuntimePlatform platform = RuntimePlatform::OSXPlayer;
#elif defined(_WIN32) && defined(TIMBERHOLD_EDITOR)
    RuntimePlatform platform = RuntimePlatform::WindowsEditor;
#elif defined(_WIN32)
    RuntimePlatform platform = RuntimePlatform::WindowsPlayer;
#else
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
#endif
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalArea;
};
// The record is built on the first call, so settings can be read or written even while other
// static objects are being constructed.
AppState& A() {
    static AppState s;
    return s;
}
}  // namespace

int Application::targetFrameRate() {
    return A().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    A().targetFrameRate = fps;
}
int Application::qualityLevel() {
    return A().qualityLevel;
}
void Application::SetQualityLevel(int level, bool) {
    // Negative levels become 0, but there is no upper limit: 99 is stored as 99.
    A().qualityLevel = level < 0 ? 0 : level;
}
int Application::vSyncCount() {
    return A().vSyncCount;
}
void Application::SetVSyncCount(int count) {
    // -3 is stored as 0. Values above 1 are kept, and SdlWindow caps them itself.
    A().vSyncCount = count < 0 ? 0 : count;
}
bool Application::multiTouchEnabled() {
    return A().multiTouch;
}
void Application::SetMultiTouchEnabled(bool enabled) {
    A().multiTouch = enabled;
}
int Application::sleepTimeout() {
    return A().sleepTimeout;
}
void Application::SetSleepTimeout(int timeout) {
    A().sleepTimeout = timeout;
}
RuntimePlatform Application::platform() {
    return A().platform;
}
void Application::SetPlatform(RuntimePlatform p) {
    A().platform = p;
}

// An editor build answers true whatever SetPlatform stored. Other builds follow the stored
// platform, so SetPlatform(OSXEditor) turns this true.
bool Application::isEditor() {
#if defined(TIMBERHOLD_EDITOR)
    return true;
#else
    return A().platform == RuntimePlatform::WindowsEditor || A().platform == RuntimePlatform::OSXEditor;
#endif
}

NetworkReachability Application::internetReachability() {
    return A().reachability;
}
void Application::SetInternetReachability(NetworkReachability r) {
    A().reachability = r;
}
void Application::Reset() {
    // Platform and reachability go back too, so an earlier SetPlatform is undone and the
    // compile-time platform returns.
    A() = AppState{};
}

}  // namespace engine
