#pragma once

#include <string>

namespace engine {

enum class RuntimePlatform {
    LinuxPlayer,
    WindowsPlayer,
    WindowsEditor,
    OSXPlayer,
    OSXEditor,
    Android,
    IPhonePlayer
};
enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

// Application-wide settings the game applies at start-up. The backend reads them (frame cap,
// vertical sync, multi-touch) each frame.
class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static int qualityLevel();
    static void SetQualityLevel(int level, bool applyExpensiveChanges);
    static int vSyncCount();
    static void SetVSyncCount(int count);
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
    // -1 never sleep, -2 follow the device setting.
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);
    static constexpr int SleepNever = -1;
    static constexpr int SleepSystemSetting = -2;

    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform p);  // tests
    static bool isEditor();
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability r);

    // Resets every setting to its default (tests, a fresh run).
    static void Reset();
};

}  // namespace engine
