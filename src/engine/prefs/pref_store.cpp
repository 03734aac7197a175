#include "engine/prefs/pref_store.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>

#include <sqlite3.h>

#include "engine/core/log.h"

namespace engine {
// Named rather than anonymous: PrefStore::Attempt holds a Problem.
namespace store_open {

// Why a file cannot serve as the store, and what may be done about it.
enum class Verdict {
    Usable,
    Busy,     // another process holds it: it may be fine, so it waits and is never moved
    Damaged,  // a SQLite file failing its check: the one thing moved aside for a fresh store
    Refused,  // anything else (not ours, not a file, not writable): left exactly as it is
};

inline Verdict VerdictOf(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Verdict::Busy;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return Verdict::Damaged;
        default:
            return Verdict::Refused;
    }
}

struct Problem {
    Verdict verdict = Verdict::Usable;
    std::string text;
};

}  // namespace store_open

namespace {

using store_open::Problem;
using store_open::Verdict;
using store_open::VerdictOf;

namespace fs = std::filesystem;

// The value column has no declared type, so SQLite converts nothing on the way in and the text
// "12" stays text. The key alone is the primary key, so a key holds one slot at a time.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, slot INTEGER NOT NULL, value)";
constexpr const char* kReadSql = "SELECT value FROM prefs WHERE key = ?1 AND slot = ?2";
constexpr const char* kFindSql = "SELECT slot, value FROM prefs WHERE key = ?1";
// The upsert replaces slot and value together, so SetFloat on a key that held an int changes its
// type instead of adding a row.
constexpr const char* kWriteSql =
    "INSERT INTO prefs (key, slot, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET slot = excluded.slot, value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";
constexpr const char* kDumpSql = "SELECT key, slot, value FROM prefs ORDER BY key";

// Resets a shared statement when the call using it ends, so the next call starts clean and no
// read transaction stays open between calls.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~StatementUse() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* stmt_;
};

// An empty view may have no data pointer, which SQLite would bind as NULL rather than "". Binding
// without a copy is safe because StatementUse clears the bindings before the caller's text goes.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text64(stmt, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                        SQLITE_UTF8);
}

// A value outside int's range is rejected, not truncated: a stored 2147483648 gives nullopt, and
// GetInt then returns its default.
std::optional<int> IntAt(sqlite3_stmt* stmt, int column) {
    if (sqlite3_column_type(stmt, column) != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 v = sqlite3_column_int64(stmt, column);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

// SQLite turns a bound NaN into NULL, so NULL in the float slot is how NaN is kept.
std::optional<float> FloatAt(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_FLOAT:
        case SQLITE_INTEGER:
            return static_cast<float>(sqlite3_column_double(stmt, column));
        case SQLITE_NULL:
            return std::numeric_limits<float>::quiet_NaN();
        default:
            return std::nullopt;
    }
}

std::optional<std::string> TextAt(sqlite3_stmt* stmt, int column) {
    if (sqlite3_column_type(stmt, column) != SQLITE_TEXT) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    // The byte count is read after the text, the order SQLite recommends, and it keeps embedded
    // zero bytes that a plain C-string copy would cut off.
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

// Reads a (slot, value) column pair as the typed value a Get of that slot would return.
std::optional<nlohmann::json> JsonAt(sqlite3_stmt* stmt, int slotColumn) {
    // Relies on the query selecting value right after slot: Find passes column 0, Dump passes 1.
    const int valueColumn = slotColumn + 1;
    // A slot number outside the enum matches no case and ends as nullopt, so Dump leaves that row
    // out.
    switch (static_cast<PrefStore::Slot>(sqlite3_column_int(stmt, slotColumn))) {
        case PrefStore::Slot::Int:
            if (auto v = IntAt(stmt, valueColumn)) return *v;
            break;
        case PrefStore::Slot::Float:
            if (auto v = FloatAt(stmt, valueColumn)) return *v;
            break;
        case PrefStore::Slot::String:
            if (auto v = TextAt(stmt, valueColumn)) return std::move(*v);
            break;
    }
    return std::nullopt;
}

// Runs a one-row statement and returns its first column as text; nullopt with problem set on error.
std::optional<std::string> QueryText(sqlite3* db, const char* sql, std::string& problem) {
    sqlite3_stmt* stmt = nullptr;
    std::optional<std::string> result;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
        const int rc = sqlite3_step(stmt);
        // No row, or a first column that is not text, becomes an empty string; nullopt is kept for
        // failures.
        if (rc == SQLITE_ROW) result = TextAt(stmt, 0).value_or("");
        if (rc == SQLITE_DONE) result = "";
    }
    if (!result) problem = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return result;
}

std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Ignores case, as SQLite does for column and type names. The lambda takes unsigned char because
// std::tolower is undefined for negative values other than EOF.
bool SameText(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

struct Column {
    std::string_view name;
    std::string_view type;
    int notNull;
    int primaryKey;
};
// Lists the columns in table_info order. It must stay in step with kCreateTable, or the next open
// would reject the table this store created and move the file aside.
constexpr std::array<Column, 3> kColumns{
    {{"key", "TEXT", 1, 1}, {"slot", "INTEGER", 1, 0}, {"value", "", 0, 0}}};

// A table_info row is cid, name, type, notnull, dflt_value, pk, hence the indexes 1, 2, 3 and 5.
bool ColumnMatches(sqlite3_stmt* info, const Column& want) {
    return SameText(TextAt(info, 1).value_or(""), want.name) &&
           SameText(TextAt(info, 2).value_or(""), want.type) && sqlite3_column_int(info, 3) == want.notNull &&
           sqlite3_column_int(info, 5) == want.primaryKey;
}

bool Exec(sqlite3* db, const char* sql, std::string& problem) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    problem = sqlite3_errmsg(db);
    return false;
}

// The game is the file's only user, so it holds the lock for the whole run: SQLite then keeps the WAL
// index in private memory instead of locking a shared one on every call. Small pages mean fewer bytes
// appended per commit for our small rows; only a new file takes the page size.
bool Configure(sqlite3* db, std::string& problem) {
    return Exec(db, "PRAGMA locking_mode=EXCLUSIVE", problem) && Exec(db, "PRAGMA page_size=1024", problem);
}

bool UseWal(sqlite3* db, const std::string& path, std::string& problem) {
    const std::optional<std::string> mode = QueryText(db, "PRAGMA journal_mode=WAL", problem);
    if (!mode) return false;
    if (*mode != "wal" && path != PrefStore::kMemoryPath)
        Log::Warning("Preference store {} runs in journal mode '{}'; WAL is not available", path, *mode);
    // In WAL mode NORMAL syncs at checkpoints, not at each commit: a killed process loses nothing
    // committed, while a power cut may drop the latest commits without corrupting the file.
    return Exec(db, "PRAGMA synchronous=NORMAL", problem);
}

// An existing prefs table must be exactly ours; anything else belongs to some other program.
Problem CheckPrefsTable(sqlite3* db) {
    sqlite3_stmt* info = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &info, nullptr) != SQLITE_OK)
        return {VerdictOf(sqlite3_errcode(db)), sqlite3_errmsg(db)};
    size_t count = 0;
    bool same = true;
    while (sqlite3_step(info) == SQLITE_ROW) {
        same = same && count < kColumns.size() && ColumnMatches(info, kColumns[count]);
        ++count;
    }
    sqlite3_finalize(info);
    if (count != 0 && (!same || count != kColumns.size()))
        return {Verdict::Refused, "it is another program's database: its prefs table has another shape"};
    return {};
}

// Checks an opened connection and readies the schema; says why it cannot serve as the store.
Problem Validate(sqlite3* db, const std::string& path) {
    std::string problem;
    const auto failed = [&] { return Problem{VerdictOf(sqlite3_errcode(db)), problem}; };
    if (sqlite3_db_readonly(db, "main") == 1) return {Verdict::Refused, "it cannot be written"};
    if (!Configure(db, problem)) return failed();
    const std::optional<std::string> check = QueryText(db, "PRAGMA quick_check", problem);
    if (!check) return failed();
    if (*check != "ok") return {Verdict::Damaged, "it failed its quick check: " + OneLine(*check)};
    if (Problem table = CheckPrefsTable(db); table.verdict != Verdict::Usable) return table;
    if (!UseWal(db, path, problem) || !Exec(db, kCreateTable, problem)) return failed();
    // Take the lock now, so a second copy of the game finds the file busy at open, not at its first save.
    if (!Exec(db, "BEGIN IMMEDIATE", problem) || !Exec(db, "COMMIT", problem)) return failed();
    return {};
}

// What SQLite would only find out by opening the path, and so touching it and its -wal and -shm
// (or blocking on a fifo): only a missing path, an empty file or a SQLite file goes on to SQLite.
Problem Inspect(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) return {};
    if (ec) return {Verdict::Refused, ec.message()};
    if (status.type() == fs::file_type::directory) return {Verdict::Refused, "it is a directory"};
    if (status.type() != fs::file_type::regular) return {Verdict::Refused, "it is not a regular file"};
    if (fs::file_size(path, ec) == 0 && !ec) return {};
    static constexpr std::string_view kMagic{"SQLite format 3\0", 16};
    std::array<char, kMagic.size()> head{};
    std::ifstream in(path, std::ios::binary);
    in.read(head.data(), head.size());
    if (in.gcount() != static_cast<std::streamsize>(head.size()) ||
        std::string_view(head.data(), head.size()) != kMagic)
        return {Verdict::Refused, "it is not a SQLite database"};
    return {};
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

std::string BrokenName(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".broken-" + stamp;
    std::string name = base;
    // A second move within the same second finds the name taken and tries "-2", then "-3". Without
    // this, fs::rename could replace the earlier copy.
    for (int n = 2; Exists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Renames the file and the journal files SQLite keeps beside it; empty on failure.
std::string MoveAside(const std::string& path) {
    const std::string target = BrokenName(path);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        Log::Error("Preference store {} could not be moved to {}: {}", path, target, ec.message());
        return {};
    }
    // The journal files must leave with the database: an old -wal left behind would sit beside the
    // fresh file created at the same path.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (Exists(path + suffix)) fs::rename(path + suffix, target + suffix, ec);
        if (ec) Log::Warning("Could not move {}{} aside: {}", path, suffix, ec.message());
    }
    return target;
}

void MakeParentDirectory(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty()) fs::create_directories(parent, ec);
}

}  // namespace

struct PrefStore::Attempt {
    std::unique_ptr<PrefStore> store;
    Problem problem;
};

PrefStore::PrefStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

PrefStore::~PrefStore() {
    // Finalizing null does nothing, so this also serves a store whose Prepare failed or was not
    // reached. Statements go first because sqlite3_close_v2 keeps the connection alive until the
    // last one is finalized.
    for (sqlite3_stmt* stmt : {read_, find_, write_, delete_, deleteAll_, dump_}) sqlite3_finalize(stmt);
    sqlite3_close_v2(db_);
}

PrefStore::Attempt PrefStore::TryOpen(const std::string& path) {
    if (path != kMemoryPath)
        if (Problem seen = Inspect(path); seen.verdict != Verdict::Usable) return {nullptr, seen};
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    std::unique_ptr<PrefStore> store(new PrefStore(db, path));  // owns db from here, even on failure
    if (rc != SQLITE_OK) {
        const std::string error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        return {nullptr, {VerdictOf(rc), Exists(path) ? error : "it cannot be created (" + error + ")"}};
    }
    sqlite3_busy_timeout(db, 250);
    // Until the file has passed its check, closing it must not delete its -wal: a damaged store's
    // journal goes aside with it.
    int keepWal = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &keepWal);
    Problem problem = Validate(db, path);
    if (problem.verdict == Verdict::Usable && !store->Prepare())
        problem = {VerdictOf(sqlite3_errcode(db)), sqlite3_errmsg(db)};
    if (problem.verdict != Verdict::Usable) return {nullptr, problem};
    keepWal = 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &keepWal);
    return {std::move(store), {}};
}

std::unique_ptr<PrefStore> PrefStore::Open(const std::string& path, std::string* why,
                                           std::chrono::milliseconds busyWait) {
    if (path != kMemoryPath) MakeParentDirectory(path);
    Attempt attempt = TryOpen(path);
    const auto giveUp = std::chrono::steady_clock::now() + busyWait;
    while (attempt.problem.verdict == Verdict::Busy && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        attempt = TryOpen(path);
    }
    std::string movedTo;
    if (attempt.problem.verdict == Verdict::Damaged) {
        movedTo = MoveAside(path);
        if (movedTo.empty()) {
            attempt.problem.text += ", and it could not be moved aside";
        } else {
            Log::Warning("Preference store {} was damaged ({}); moved it to {} and started a fresh one", path,
                         attempt.problem.text, movedTo);
            attempt = TryOpen(path);
        }
    }
    if (attempt.problem.verdict == Verdict::Busy) attempt.problem.text = "it is in use by another process";
    if (!attempt.store) {
        Log::Error("Preference store {} cannot be used: {}", path, attempt.problem.text);
        if (why) *why = attempt.problem.text;
        return nullptr;
    }
    attempt.store->movedAsideTo_ = movedTo;
    return std::move(attempt.store);
}

bool PrefStore::Prepare() {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&read_, kReadSql},     {&find_, kFindSql},           {&write_, kWriteSql},
        {&delete_, kDeleteSql}, {&deleteAll_, kDeleteAllSql}, {&dump_, kDumpSql}};
    for (const auto& [stmt, sql] : statements)
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK)
            return false;
    return true;
}

// True means a row is ready to read. The end of the results and a logged error both give false, so
// getters fall back to their default and Dump's loop ends.
bool PrefStore::Step(sqlite3_stmt* stmt, std::string_view what) const {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) return rc == SQLITE_ROW;
    Log::Error("Preference store {}: {} failed: {}", path_, what, sqlite3_errmsg(db_));
    return false;
}

// Leaves read_ standing on the found row, so the caller must hold a StatementUse across this call
// and its column read.
bool PrefStore::Find(std::string_view key, Slot slot) const {
    BindText(read_, 1, key);
    sqlite3_bind_int(read_, 2, static_cast<int>(slot));
    return Step(read_, "read");
}

int PrefStore::GetInt(std::string_view key, int def) const {
    // Destroyed after the return value is computed, so the row is still current when IntAt reads
    // it.
    StatementUse use(read_);
    return Find(key, Slot::Int) ? IntAt(read_, 0).value_or(def) : def;
}

float PrefStore::GetFloat(std::string_view key, float def) const {
    StatementUse use(read_);
    return Find(key, Slot::Float) ? FloatAt(read_, 0).value_or(def) : def;
}

std::string PrefStore::GetString(std::string_view key, std::string_view def) const {
    StatementUse use(read_);
    if (Find(key, Slot::String))
        if (std::optional<std::string> text = TextAt(read_, 0)) return std::move(*text);
    return std::string(def);
}

sqlite3_stmt* PrefStore::BeginWrite(std::string_view key, Slot slot) {
    BindText(write_, 1, key);
    sqlite3_bind_int(write_, 2, static_cast<int>(slot));
    return write_;
}

void PrefStore::Begin() {
    // Only the step from 0 to 1 opens a transaction. Begin, Begin, Commit, Commit takes
    // openWrites_ through 1, 2, 1, 0 and sends COMMIT once, at the end.
    if (openWrites_++ > 0) return;
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        Log::Warning("Preference store {}: could not begin a grouped write: {}", path_, sqlite3_errmsg(db_));
}

void PrefStore::Commit() {
    if (openWrites_ == 0 || --openWrites_ > 0) return;
    // When the begin failed, each write went on its own.
    if (!sqlite3_get_autocommit(db_) && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        Log::Warning("Preference store {}: could not commit a grouped write: {}", path_, sqlite3_errmsg(db_));
    // A group adds one however many writes it held, even none; a nested Commit has already
    // returned above.
    ++writes_;
}

void PrefStore::Written() {
    // Inside a group, the group's commit is the one durable write.
    if (openWrites_ == 0) ++writes_;
}

void PrefStore::SetInt(std::string_view key, int v) {
    StatementUse use(write_);
    sqlite3_bind_int(BeginWrite(key, Slot::Int), 3, v);
    Step(write_, "write");
    Written();
}

void PrefStore::SetFloat(std::string_view key, float v) {
    StatementUse use(write_);
    sqlite3_stmt* stmt = BeginWrite(key, Slot::Float);
    if (std::isnan(v))
        sqlite3_bind_null(stmt, 3);
    else
        sqlite3_bind_double(stmt, 3, v);
    Step(write_, "write");
    Written();
}

void PrefStore::SetString(std::string_view key, std::string_view v) {
    StatementUse use(write_);
    BindText(BeginWrite(key, Slot::String), 3, v);
    Step(write_, "write");
    Written();
}

bool PrefStore::HasKey(std::string_view key) const {
    StatementUse use(find_);
    BindText(find_, 1, key);
    return Step(find_, "read");
}

std::optional<nlohmann::json> PrefStore::Find(std::string_view key) const {
    StatementUse use(find_);
    BindText(find_, 1, key);
    return Step(find_, "read") ? JsonAt(find_, 0) : std::nullopt;
}

void PrefStore::DeleteKey(std::string_view key) {
    StatementUse use(delete_);
    BindText(delete_, 1, key);
    Step(delete_, "delete");
    Written();
}

void PrefStore::DeleteAll() {
    StatementUse use(deleteAll_);
    Step(deleteAll_, "delete all");
    Written();
}

nlohmann::json PrefStore::Dump() const {
    StatementUse use(dump_);
    nlohmann::json out = nlohmann::json::object();
    // A row whose value does not fit its slot is skipped and does not end the dump.
    while (Step(dump_, "dump"))
        if (std::optional<nlohmann::json> value = JsonAt(dump_, 1))
            out[TextAt(dump_, 0).value_or("")] = *value;
    return out;
}

bool PrefStore::IntegrityOk() const {
    std::string problem;
    const std::optional<std::string> result = QueryText(db_, "PRAGMA integrity_check", problem);
    return result && *result == "ok";
}

}  // namespace engine
