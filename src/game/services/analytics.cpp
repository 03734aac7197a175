/*
 * Turns each analytics call into a short text and a JSON object. Record then sends the text to the
 * engine log and the in-memory list, and the JSON to the log file.
 */
#include "game/services/analytics.h"

#include <filesystem>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/recent.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"

namespace {

std::vector<std::string>& AnalyticsCalls() {
    // A function-local static is built on first use, so the list is ready even for a call made
    // during static initialization.
    static std::vector<std::string> calls;
    return calls;
}

}  // namespace

void Analytics::CustomEvent(std::string_view name) {
    const nlohmann::json line = {{"event", "custom"}, {"name", name}};
    Record(fmt::format("event {}", name), line.dump());
}

void Analytics::GameFinished(bool levelComplete, int score, std::string_view levelNumber) {
    const nlohmann::json line = {{"event", "game_finished"},
                                 {"levelComplete", levelComplete},
                                 {"score", score},
                                 {"level", levelNumber}};
    Record(fmt::format("finished {} {} {}", levelComplete, score, levelNumber), line.dump());
}

const std::vector<std::string>& Analytics::Sent() {
    return AnalyticsCalls();
}

void Analytics::Reset() {
    AnalyticsCalls().clear();
}

std::string Analytics::LogPath() {
    const std::string& prefs = engine::Prefs::Store().Path();
    if (prefs.empty() || prefs == engine::PrefStore::kMemoryPath) return {};
    return (std::filesystem::path(prefs).parent_path() / "analytics.log").string();
}

void Analytics::Record(std::string call, const std::string& json) {
    // Logged first, because the next step moves call away.
    engine::Log::Info(fmt::format("Analytics: {}", call));
    // A session of hours sends a call per wave; the log file keeps them all, memory the latest.
    engine::AppendRecent(AnalyticsCalls(), std::move(call), kCallsKept);
    const std::string path = LogPath();
    if (path.empty()) return;
    // The stream is opened for each call and closed on return, so a line does not wait in a buffer
    // for the next one.
    std::ofstream out(path, std::ios::app);
    if (out) out << json << '\n';
    // Tested again after the write, so a failed open and a failed write both end in the warning.
    if (!out) engine::Log::Warning("Analytics: cannot append to {}", path);
}
