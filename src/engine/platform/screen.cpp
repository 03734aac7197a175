#include "engine/platform/screen.h"

namespace engine {
namespace {
struct ScreenState {
    int width = 1080;
    int height = 1920;
    bool fullScreen = true;
    bool pending = false;
    int pendingWidth = 0;
    int pendingHeight = 0;
    bool pendingFullScreen = true;
};
ScreenState& S() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}
bool Screen::fullScreen() {
    return S().fullScreen;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) return;
    S().pending = true;
    S().pendingWidth = width;
    S().pendingHeight = height;
    S().pendingFullScreen = fullScreen;
}

void Screen::SetDisplaySize(int width, int height) {
    S().width = width;
    S().height = height;
    S().pending = false;
}

bool Screen::HasPendingResolution() {
    return S().pending;
}

void Screen::ApplyPendingResolution() {
    ScreenState& s = S();
    if (!s.pending) return;
    s.pending = false;
    s.width = s.pendingWidth;
    s.height = s.pendingHeight;
    s.fullScreen = s.pendingFullScreen;
}

}  // namespace engine
