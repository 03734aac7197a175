/*
 * Sends each line to the current capture and, when logging is enabled, to stderr. The active
 * capture is a global pointer, and each LogCapture remembers the one before it, so captures nest
 * and must end in reverse order of creation.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

bool g_enabled = false;
LogCapture* g_capture = nullptr;

spdlog::logger& Logger() {
    // Created on the first enabled write and kept, because spdlog refuses to register the same
    // logger name twice.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_mt("timberhold");
        l->set_pattern("[%l] %v");
        return l;
    }();
    return *logger;
}

}  // namespace

void Log::Write(int level, std::string_view line) {
    if (g_capture) g_capture->lines_.emplace_back(line);
    if (g_enabled) Logger().log(static_cast<spdlog::level::level_enum>(level), line);
}

void Log::SetEnabled(bool enabled) {
    g_enabled = enabled;
}
bool Log::Enabled() {
    return g_enabled;
}
void Log::Info(std::string_view line) {
    Write(spdlog::level::info, line);
}
void Log::Warning(std::string_view line) {
    Write(spdlog::level::warn, line);
}
void Log::Error(std::string_view line) {
    Write(spdlog::level::err, line);
}

LogCapture::LogCapture() : previous_(g_capture) {
    g_capture = this;
}

LogCapture::~LogCapture() {
    g_capture = previous_;
    // Only the innermost capture receives lines, so the outer one gets them here, after those it
    // already held.
    if (previous_) previous_->lines_.insert(previous_->lines_.end(), lines_.begin(), lines_.end());
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

// Counts matching lines, so a fragment appearing twice in one line adds 1.
int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (const auto& line : lines_)
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
