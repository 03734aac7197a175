/*
 * Joins the program to its web page: calls go out through small EM_JS functions, and the page
 * calls back through one exported C function. The frame and visibility callbacks live in
 * function-local statics because the C entry points that run them receive no context pointer.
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

std::function<void(bool)>& VisibilityHandler() {
    static std::function<void(bool)> handler;
    return handler;
}

void RunFrame() {
    FrameFunction()();
}

// The page's script keeps the flush queue: see page.js.
EM_JS(void, PageFlushStorage, (), { Module.timberhold.flushStorage(); });
EM_JS(void, PageReportStatus, (const char* text), { Module.timberhold.reportStatus(UTF8ToString(text)); });
EM_JS(void, PageFirstFrame, (), { Module.timberhold.firstFrame(); });

}  // namespace

void BrowserHost::RunFrames(std::function<void()> frame) {
    FrameFunction() = std::move(frame);
    // 0 frames a second: the browser's animation frames.
    emscripten_set_main_loop(RunFrame, 0, 1);
    // The last argument above makes Emscripten leave the call by throwing, so control never gets
    // here and the [[noreturn]] promise holds.
    __builtin_unreachable();
}

void BrowserHost::FlushStorage() {
    PageFlushStorage();
}

void BrowserHost::OnVisibility(std::function<void(bool hidden)> handler) {
    VisibilityHandler() = std::move(handler);
}

void BrowserHost::ReportStatus(const std::string& text) {
    PageReportStatus(text.c_str());
}

void BrowserHost::FirstFrameDrawn() {
    PageFirstFrame();
}

}  // namespace engine

// Called by the page on visibilitychange and pagehide.
extern "C" EMSCRIPTEN_KEEPALIVE void timberhold_page_visibility(int hidden) {
    if (auto& handler = engine::VisibilityHandler()) handler(hidden != 0);
    // The flush follows the handler so that files the handler writes are part of it.
    if (hidden) engine::BrowserHost::FlushStorage();
}
