/*
 * Keeps one process-wide display state in which a requested size waits beside the current one.
 * SetResolution fills only the pending fields, so the getters return the old size until
 * ApplyPendingResolution copies them over; SetDisplaySize changes the size at once.
 */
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
ScreenState& ScreenData() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() {
    return ScreenData().width;
}
int Screen::height() {
    return ScreenData().height;
}
bool Screen::fullScreen() {
    return ScreenData().fullScreen;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    // A zero or negative size is ignored and leaves an earlier request waiting.
    if (width <= 0 || height <= 0) return;
    ScreenData().pending = true;
    ScreenData().pendingWidth = width;
    ScreenData().pendingHeight = height;
    ScreenData().pendingFullScreen = fullScreen;
}

void Screen::SetDisplaySize(int width, int height) {
    ScreenData().width = width;
    ScreenData().height = height;
    // Drops a waiting request, which would otherwise overwrite this size at the next apply.
    ScreenData().pending = false;
}

bool Screen::HasPendingResolution() {
    return ScreenData().pending;
}

void Screen::ApplyPendingResolution() {
    ScreenState& s = ScreenData();
    if (!s.pending) return;
    s.pending = false;
    s.width = s.pendingWidth;
    s.height = s.pendingHeight;
    s.fullScreen = s.pendingFullScreen;
}

}  // namespace engine
