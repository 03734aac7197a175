#include "game/services/analytics.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace {

std::vector<std::string>& AnalyticsCalls() {
    static std::vector<std::string> calls;
    return calls;
}

}  // namespace

void Analytics::CustomEvent(std::string_view name) {
    Record(fmt::format("event {}", name));
}

void Analytics::GameFinished(bool levelComplete, int score, std::string_view levelNumber) {
    Record(fmt::format("finished {} {} {}", levelComplete, score, levelNumber));
}

const std::vector<std::string>& Analytics::Sent() {
    return AnalyticsCalls();
}

void Analytics::Reset() {
    AnalyticsCalls().clear();
}

void Analytics::Record(std::string call) {
    engine::Log::Info(fmt::format("Analytics: {}", call));
    AnalyticsCalls().push_back(std::move(call));
}
