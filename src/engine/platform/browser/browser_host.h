#pragma once

#include <functional>
#include <string>

namespace engine {

// The browser backend's side of its page (the page's script is src/app/browser/page.js): the frame
// loop on the page's animation frames, the saved files kept in IndexedDB, the page's visibility,
// and what the page shows of a run. Main thread only.
class BrowserHost {
public:
    // Runs `frame` on every animation frame from now on. Does not return: the browser owns the
    // loop, so what the frames use must outlive this call's caller.
    [[noreturn]] static void RunFrames(std::function<void()> frame);

    // Copies the saved-files folder to IndexedDB. A flush asked for while one is under way follows
    // it, so the last write always gets there.
    static void FlushStorage();

    // Called with true when the page is hidden or left and false when it is shown again. Storage
    // is flushed right after a hide: the tab may be closed next.
    static void OnVisibility(std::function<void(bool hidden)> handler);

    // Shows `text` in the page's status element once every flush asked for so far has landed.
    static void ReportStatus(const std::string& text);

    // Tells the page the first frame is drawn (it records the time since it started loading).
    static void FirstFrameDrawn();
};

}  // namespace engine
