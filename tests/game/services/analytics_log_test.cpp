/*
 * Checks the two records that analytics calls leave: lines in a log file and a bounded list in
 * memory. The log's place follows from the installed preference store, while the list is static
 * state that outlasts a store, so the tests reset it around their calls.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "game/services/analytics.h"

namespace fs = std::filesystem;

namespace {

// Every call lands as one JSON object a line in a file beside the preference store, and
// nowhere else; a store in memory writes no file.
TEST(AnalyticsLog, OneJsonObjectALineBesideThePreferenceStore) {
    // The process id keeps test programs that run at once out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("timberhold-analytics-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        // The store is held by this scope and installed as a raw pointer, so it is uninstalled
        // before the scope destroys it.
        auto store = engine::PrefStore::Open((dir / "prefs.db").string());
        engine::Prefs::Install(store.get());
        Analytics::Reset();
        Analytics::CustomEvent("WaveCompleted_4");
        Analytics::GameFinished(true, 0, "1");
        Analytics::CustomEvent("WaveFailed_5");
        EXPECT_EQ(Analytics::LogPath(), (dir / "analytics.log").string());
        engine::Prefs::Install(nullptr);
    }
    std::ifstream in(dir / "analytics.log");
    std::vector<nlohmann::json> lines;
    // Parsing throws on a line that is not one whole JSON value, so this also checks the line
    // breaks.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "WaveCompleted_4");
    EXPECT_EQ(lines[1]["event"], "game_finished");
    EXPECT_EQ(lines[1]["levelComplete"], true);
    EXPECT_EQ(lines[1]["level"], "1");
    EXPECT_EQ(lines[2]["name"], "WaveFailed_5");
    EXPECT_EQ(Analytics::Sent().size(), 3u);

    auto memory = engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
    engine::Prefs::Install(memory.get());
    EXPECT_TRUE(Analytics::LogPath().empty());
    Analytics::CustomEvent("WaveCompleted_5");
    engine::Prefs::Install(nullptr);
    Analytics::Reset();
    fs::remove_all(dir);
}

// A session of hours sends a call a wave: memory keeps the latest, in order.
TEST(AnalyticsLog, TheRecordInMemoryStaysBoundedAndKeepsTheLatest) {
    Analytics::Reset();
    const size_t total = 2 * Analytics::kCallsKept + 3;
    for (size_t i = 0; i < total; ++i) Analytics::CustomEvent("WaveFailed_" + std::to_string(i));
    const auto& kept = Analytics::Sent();
    ASSERT_LE(kept.size(), Analytics::kCallsKept);
    // The lower bound allows old entries to be dropped in blocks, but not the whole list at once.
    ASSERT_GE(kept.size(), Analytics::kCallsKept / 2);
    // Calls are numbered from 0, so with a limit of 100 and 60 kept, the oldest one left would be
    // 203 - 60 = 143.
    const size_t first = total - kept.size();
    for (size_t i = 0; i < kept.size(); ++i)
        ASSERT_EQ(kept[i], "event WaveFailed_" + std::to_string(first + i)) << "at " << i;
    Analytics::Reset();
}

}  // namespace
