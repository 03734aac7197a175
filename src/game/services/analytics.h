#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The calls the game makes to the publisher's analytics. No SDK is linked into this build and
// nothing leaves the device: each call is recorded, written to the engine log and appended as one
// JSON object a line to "analytics.log" beside the preference store (not for an in-memory store).
class Analytics {
public:
    static void CustomEvent(std::string_view name);
    static void GameFinished(bool levelComplete, int score, std::string_view levelNumber);

    // At most this many of the latest calls are kept in Sent().
    static constexpr size_t kCallsKept = 4096;
    // The latest calls, oldest first, as "event NAME" or "finished COMPLETE SCORE LEVEL".
    static const std::vector<std::string>& Sent();
    static void Reset();
    // The log file in use; empty while the preference store lives in memory.
    static std::string LogPath();

private:
    static void Record(std::string call, const std::string& json);
};
