#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The player's saved values: a flat map from key to one typed value, kept in a single SQLite file.
// Every write has reached the file (its WAL) by the time it returns, so killing the process at any
// moment loses nothing already written. Main thread only.
class PrefStore {
public:
    enum class Slot { Int = 0, Float = 1, String = 2 };

    static constexpr std::string_view kMemoryPath = ":memory:";

    // How long Open waits for a file another process holds: a copy of the game still exiting after
    // a kill lets go within this.
    static constexpr std::chrono::milliseconds kBusyWait{3000};

    // Opens or creates the store at path (kMemoryPath for one that lives only in memory) and holds the
    // file's lock until destroyed. A SQLite file that fails its check is moved aside and a fresh one
    // started. Anything else that cannot serve is left exactly as it is and refused: nullptr, with
    // `why` saying what is wrong (a directory, a device or other non-regular file, a file that is not
    // SQLite, another program's database, a file that cannot be written, a place where none can be
    // made, a file another process holds throughout busyWait). It never falls back to memory.
    static std::unique_ptr<PrefStore> Open(const std::string& path, std::string* why = nullptr,
                                           std::chrono::milliseconds busyWait = kBusyWait);

    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // A missing key, or one holding another slot, reads as the default.
    int GetInt(std::string_view key, int def) const;
    float GetFloat(std::string_view key, float def) const;
    std::string GetString(std::string_view key, std::string_view def) const;

    void SetInt(std::string_view key, int v);
    void SetFloat(std::string_view key, float v);
    void SetString(std::string_view key, std::string_view v);

    bool HasKey(std::string_view key) const;
    // The entry's value in whichever slot it holds, typed as in Dump; nullopt when missing.
    std::optional<nlohmann::json> Find(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Every readable entry as one JSON object: ints as integers, floats as numbers, strings as strings.
    nlohmann::json Dump() const;

    // How many durable writes this store has made: single writes and deletes, and whole groups
    // (below). A host that copies the file elsewhere after writes (the browser's IndexedDB)
    // compares it from frame to frame, so it never copies half a group.
    uint64_t Writes() const { return writes_; }

    // Writes between Begin and the matching Commit reach the file together or not at all; nested
    // pairs join the outermost one.
    void Begin();
    void Commit();

    // Runs SQLite's full integrity check on the file.
    bool IntegrityOk() const;

    // The file in use, or kMemoryPath.
    const std::string& Path() const { return path_; }
    // Where a damaged file found at open was moved; empty if nothing was moved.
    const std::string& MovedAsideTo() const { return movedAsideTo_; }

private:
    struct Attempt;

    PrefStore(sqlite3* db, std::string path);
    static Attempt TryOpen(const std::string& path);
    bool Prepare();
    // Binds key and slot on the lookup statement and steps it; true when the entry exists.
    bool Find(std::string_view key, Slot slot) const;
    sqlite3_stmt* BeginWrite(std::string_view key, Slot slot);
    bool Step(sqlite3_stmt* stmt, std::string_view what) const;
    void Written();

    sqlite3* db_ = nullptr;
    std::string path_;
    std::string movedAsideTo_;
    sqlite3_stmt* read_ = nullptr;
    sqlite3_stmt* find_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* dump_ = nullptr;
    uint64_t writes_ = 0;
    int openWrites_ = 0;
};

}  // namespace engine
