#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

// The browser backend's side of its page (the page's script is src/app/browser/page.js): the frame
// loop on the page's animation frames, the saved files kept in IndexedDB with a copy of the store
// in localStorage, the page's pauses, and what the page shows of a run. Main thread only.
class BrowserHost {
public:
    // Runs `frame` on every animation frame from now on. Does not return: the browser owns the
    // loop, so what the frames use must outlive this call's caller.
    [[noreturn]] static void RunFrames(std::function<void()> frame);

    // Keeps `journal` (the store as text, see PrefJournal) in localStorage at once, then copies
    // the saved-files folder to IndexedDB. A copy asked for while one is under way follows it, so
    // the last write always gets there. A page whose address script plays on a store of its own
    // keeps nothing.
    static void SaveStore(const std::string& journal);
    // The journal the page kept, if any: IndexedDB may not have caught up with it.
    static std::optional<std::string> TakeJournal();

    // Called with true when the game should pause (the page is hidden or left, or a phone is held
    // sideways) and false when it may go on.
    static void OnPause(std::function<void(bool paused)> handler);

    // Shows `text` in the page's status element once every copy asked for so far has landed.
    static void ReportStatus(const std::string& text);
    // A run that stops: the reason shown on the page and in the console, and as the status.
    static void ReportFailure(const std::string& text);

    // Tells the page the first frame that shows the world is drawn: the loading cover goes and
    // the page records the time since it started loading.
    static void FirstFrameDrawn();
};

}  // namespace engine
