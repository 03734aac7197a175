#pragma once

namespace engine {

// The device's display. Headless runs simulate one (1080x1920 unless the program sets another);
// a requested resolution takes effect at the end of the frame, as on a device.
class Screen {
public:
    static int width();
    static int height();
    static bool fullScreen();
    static void SetResolution(int width, int height, bool fullScreen);

    // For the backend: the display's real size, and the end-of-frame point where requests land.
    static void SetDisplaySize(int width, int height);
    static void ApplyPendingResolution();
    static bool HasPendingResolution();
};

}  // namespace engine
