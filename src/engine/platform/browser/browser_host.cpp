/*
 * Passes the game's calls to the page's script through small EM_JS functions, and the page's
 * animation frames and pauses back to C++. The frame and pause callbacks sit in function-local
 * statics, because the plain functions that run them are given no context. Text crosses as
 * zero-terminated UTF-8 in the program's memory.
 */
#include "engine/platform/browser/browser_host.h"

#include <emscripten.h>

#include <utility>

namespace engine {
namespace {

std::function<void()>& FrameFunction() {
    static std::function<void()> frame;
    return frame;
}

std::function<void(bool)>& PauseHandler() {
    static std::function<void(bool)> handler;
    return handler;
}

void RunFrame() {
    FrameFunction()();
}

// The page's script keeps the flush queue and the journal: see page.js.
EM_JS(void, PageSaveStore, (const char* journal), { Module.timberhold.saveStore(UTF8ToString(journal)); });
// Returns -1 for no journal, which keeps it apart from an empty one of 0 bytes.
EM_JS(int, PageJournalBytes, (), {
    var journal = Module.timberhold.journal();
    return journal == null ? -1 : lengthBytesUTF8(journal);
});
EM_JS(void, PageCopyJournal, (char* out, int size),
      { stringToUTF8(Module.timberhold.journal(), out, size); });
EM_JS(void, PageReportStatus, (const char* text), { Module.timberhold.reportStatus(UTF8ToString(text)); });
EM_JS(void, PageReportFailure, (const char* text), { Module.timberhold.reportFailure(UTF8ToString(text)); });
EM_JS(void, PageFirstFrame, (), { Module.timberhold.firstFrame(); });

}  // namespace

void BrowserHost::RunFrames(std::function<void()> frame) {
    FrameFunction() = std::move(frame);
    // 0 frames a second: the browser's animation frames.
    emscripten_set_main_loop(RunFrame, 0, 1);
    // The last argument of 1 makes the call above leave by a JavaScript exception, so control
    // never gets here.
    __builtin_unreachable();
}

void BrowserHost::SaveStore(const std::string& journal) {
    PageSaveStore(journal.c_str());
}

std::optional<std::string> BrowserHost::TakeJournal() {
    const int bytes = PageJournalBytes();
    if (bytes < 0) return std::nullopt;
    // stringToUTF8 counts its closing zero in the size: "abc" gives 3 bytes, a buffer of 4, then a
    // string cut back to 3.
    std::string journal(size_t(bytes) + 1, '\0');
    PageCopyJournal(journal.data(), bytes + 1);
    journal.resize(size_t(bytes));
    return journal;
}

void BrowserHost::OnPause(std::function<void(bool paused)> handler) {
    PauseHandler() = std::move(handler);
}

void BrowserHost::ReportStatus(const std::string& text) {
    PageReportStatus(text.c_str());
}

void BrowserHost::ReportFailure(const std::string& text) {
    PageReportFailure(text.c_str());
}

void BrowserHost::FirstFrameDrawn() {
    PageFirstFrame();
}

}  // namespace engine

// Called by the page when the game should pause or may go on.
extern "C" EMSCRIPTEN_KEEPALIVE void timberhold_page_paused(int paused) {
    // A pause that comes before OnPause has set a handler is dropped, not kept for later.
    if (auto& handler = engine::PauseHandler()) handler(paused != 0);
}
