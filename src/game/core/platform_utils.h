#pragma once

#include "game/core/display_math.h"

// Platform questions, answered from the platform the engine reports. The editor platform is a build
// made with the editor preset. Linux reports a desktop player: it is neither Windows nor macOS,
// but it is a desktop platform.
class PlatformUtils {
public:
    static bool isAndroid();
    static bool isApple();
    static bool isWindows();
    static bool isMac();
    static bool IsEditorPlatform();
    static bool isDesktopPlatform();
    // The screen's shape from the view ScreenUtils captured; RATIO_2_2 before it has.
    static AspectRatio GetAspectRatio();
};
