#pragma once

#include <string>
#include <string_view>
#include <vector>

// The calls the game makes to the publisher's analytics. No SDK is linked into this build: each
// call is written to the log and recorded, so tests and scripted runs can see what was reported.
class Analytics {
public:
    static void CustomEvent(std::string_view name);
    static void GameFinished(bool levelComplete, int score, std::string_view levelNumber);

    // Every call so far, as "event NAME" or "finished COMPLETE SCORE LEVEL".
    static const std::vector<std::string>& Sent();
    static void Reset();

private:
    static void Record(std::string call);
};
