/*
 * Exercises PrefStore on real SQLite files and in memory, then Prefs, the static front that
 * forwards to whichever store is installed. The value tests run once per kind of storage, and
 * several reopen the file partway so that the answers come from disk and not from the live object.
 * The damage and stranger tests are driven by tables: a row's function builds what lies at the
 * path, Open is called on it, and bytes taken before and after show whether it was moved aside or
 * left alone. The tests about locks and kills fork a child that opens its own store and reports
 * through a pipe, so the parent knows how far the child got before it acts.
 */
#include "engine/prefs/pref_store.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Declare it before any store that lives in it: locals and members are destroyed in reverse order,
// so the store then closes its file before the folder is deleted.
class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable,
        // null-terminated buffer, which data() of a non-const string provides.
        std::string pattern = (fs::temp_directory_path() / "pref_store_test-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        // With an error_code, remove_all reports a filesystem failure instead of throwing; an
        // exception leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // An empty name yields the folder itself with a trailing separator. An absolute name would
    // replace the folder altogether, so callers pass relative ones.
    std::string File(std::string_view name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// A file that cannot be opened reads as an empty string, the same as an empty file. A comparison
// of two reads therefore proves something only if one side is known to hold bytes.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening truncates, so the file ends up with exactly these bytes whatever it held before. The
// temporary stream is closed at the end of the statement, so the next reader sees everything.
void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The same length and seed give the same bytes each time, so a test can make the expected content
// again with a second call instead of keeping a copy.
std::string RandomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    return bytes;
}

// ".broken-YYYYMMDD-HHMMSS"
bool IsBrokenSuffix(std::string_view suffix) {
    // In this pattern 'd' stands for one decimal digit and other characters stand for themselves;
    // ".broken-" has no 'd' of its own, so the two cannot be confused. Only the shape is checked:
    // ".broken-99999999-999999" passes although it is no real time.
    const std::string_view shape = ".broken-dddddddd-dddddd";
    // The lengths must match before the loop, since it indexes suffix by positions of shape. This
    // also rejects a name with something appended, such as "-wal".
    if (suffix.size() != shape.size()) return false;
    for (size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(suffix[i])) : suffix[i] != shape[i])
            return false;
    return true;
}

// A second process for the tests that need one: it runs `body` with the write end of a pipe and
// exits; the parent keeps the read end. A failed pipe or fork leaves pid at -1.
struct Child {
    pid_t pid = -1;
    int fd = -1;

    // Waits for the child and returns its wait status.
    int Reap() {
        // Closing the read end first keeps waitpid from hanging on a child blocked on a full pipe:
        // its write then fails or raises SIGPIPE. A child that waits forever has to be killed
        // before this call.
        close(fd);
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }
};

// The child works on a copy of the parent's memory, so nothing it changes or asserts is seen by
// the test. What the parent learns comes through the pipe, the wait status or the file on disk.
template <class Body>
Child ForkWith(Body body) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        body(fds[1]);
        // _exit skips exit handlers, static destructors and stdio flushing, which would otherwise
        // run a second time on state copied from the test runner. Locals of the body have already
        // been destroyed if it returned normally.
        _exit(0);
    }
    // The parent has to give up its copy of the write end. A read sees end of file only when no
    // writer is left, so with this copy open, loops that read until the child is gone would wait
    // forever.
    close(fds[1]);
    if (pid < 0) close(fds[0]);
    return pid < 0 ? Child{} : Child{pid, fds[0]};
}

// One byte through the pipe: "I am ready".
void SendReady(int fd) {
    // Called in the child. If the byte cannot be sent the child exits with status 1, which closes
    // the pipe and lets the waiting parent go on.
    const char ready = 1;
    if (write(fd, &ready, 1) != 1) _exit(1);
}

// Blocks until the byte arrives. If the child dies first, read returns 0 at end of file and the
// result is false.
bool ReadReady(int fd) {
    char ready = 0;
    return read(fd, &ready, 1) == 1;
}

// Runs SQL on a file with a connection of its own, as another program would.
void RunSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // A fatal assertion leaves only this function, so the caller goes on; the failure is still
    // recorded against the running test.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // sqlite3_exec runs each statement of a semicolon-separated string in turn, which the table
    // and view rows below rely on.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// ---------------------------------------------------------------------------------------------
// Values and keys, on a memory store and on a real file.

class PrefStoreTest : public ::testing::TestWithParam<bool> {
protected:
    // gtest calls this before each test body, so every test starts from a new store in a new
    // folder.
    void SetUp() override { store_ = PrefStore::Open(Path()); }
    std::string Path() const {
        return GetParam() ? dir_.File("prefs.db") : std::string(PrefStore::kMemoryPath);
    }
    // On a file the values must also come back from a second run.
    void Reopen() {
        // A memory store has nothing to come back from, so it is kept, and the checks that follow
        // run on the live one.
        if (!GetParam()) return;
        // The old store must go before Open is called. Assigning straight away would open the file
        // while the first store still holds it, and a held file is refused.
        store_.reset();
        store_ = PrefStore::Open(Path());
    }

    // Declared before store_, so the store is destroyed first and its file is closed by the time
    // the folder is removed.
    TempDir dir_;
    std::unique_ptr<PrefStore> store_;
};

// Bool() supplies false and true, and the lambda turns them into the test name endings Memory and
// File.
INSTANTIATE_TEST_SUITE_P(Storage, PrefStoreTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "File" : "Memory"; });

TEST_P(PrefStoreTest, EachSlotRoundTrips) {
    // The extremes of int show that no bits are lost, and the negative values that the sign is
    // kept.
    const std::vector<int> ints{0, 1, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // 1e-38f and denorm_min lie below the smallest normal float, about 1.18e-38, so they would
    // turn into zero if subnormals were flushed. 0.1f has no exact binary form and shows up any
    // detour through rounded text.
    const std::vector<float> floats{
        0.1f, -3.5f, 1e-38f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
        -0.0f};
    // The length 10 counts the embedded nul (3 + 1 + 6); without it the string would end at "nul".
    // The 20000-character value is there for one too large for a single default SQLite page.
    const std::vector<std::string> strings{"", "wood", std::string("nul\0inside", 10), "Größe ✓",
                                           std::string(20000, 'x')};
    for (size_t i = 0; i < ints.size(); ++i) store_->SetInt(fmt::format("i{}", i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) store_->SetFloat(fmt::format("f{}", i), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i) store_->SetString(fmt::format("s{}", i), strings[i]);
    // NaN is kept out of the array because it is unequal even to itself, so the EXPECT_EQ in the
    // loop could not succeed.
    store_->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store_->SetString("empty view", std::string_view{});  // no data pointer at all
    // An empty key is a key like others. It is written here through a view without data and read
    // back below as "", so both spellings must name the same entry.
    store_->SetInt(std::string_view{}, 8);
    Reopen();

    // The defaults 42, 42.0f and "default" are not among the stored values, so a lost entry cannot
    // pass for a good one.
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store_->GetInt(fmt::format("i{}", i), 42), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) {
        const float got = store_->GetFloat(fmt::format("f{}", i), 42.0f);
        EXPECT_EQ(got, floats[i]) << i;
        // -0.0f and 0.0f compare equal, so only the sign bit shows that the minus survived.
        EXPECT_EQ(std::signbit(got), std::signbit(floats[i])) << i;
    }
    for (size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(store_->GetString(fmt::format("s{}", i), "default"), strings[i]) << i;
    EXPECT_TRUE(std::isnan(store_->GetFloat("nan", 42.0f)));
    EXPECT_EQ(store_->GetString("empty view", "default"), "");
    EXPECT_EQ(store_->GetInt("", 0), 8);
}

// A getter of another type returns its default even where a conversion looks possible: the string
// "7" does not read as the int 7, nor the int 5 as 5.0f.
TEST_P(PrefStoreTest, KeyHoldingAnotherSlotReadsAsMissing) {
    store_->SetInt("int", 5);
    store_->SetFloat("float", 2.5f);
    store_->SetString("string", "7");
    Reopen();
    EXPECT_EQ(store_->GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store_->GetString("int", "d"), "d");
    EXPECT_EQ(store_->GetInt("float", -1), -1);
    EXPECT_EQ(store_->GetString("float", "d"), "d");
    EXPECT_EQ(store_->GetInt("string", -1), -1);
    EXPECT_EQ(store_->GetFloat("string", -1.0f), -1.0f);

    // Writing another slot replaces the entry rather than adding a second value.
    store_->SetString("int", "now text");
    EXPECT_EQ(store_->GetInt("int", -1), -1);
    EXPECT_EQ(store_->GetString("int", "d"), "now text");
}

TEST_P(PrefStoreTest, MissingKeysDeleteAndDeleteAll) {
    EXPECT_EQ(store_->GetInt("absent", 17), 17);
    EXPECT_EQ(store_->GetFloat("absent", 1.25f), 1.25f);
    EXPECT_EQ(store_->GetString("absent", "fallback"), "fallback");
    EXPECT_FALSE(store_->HasKey("absent"));

    store_->SetInt("a", 1);
    store_->SetFloat("b", 2.0f);
    // An empty string is a stored value, so HasKey must be true for it and not treat it as absent.
    store_->SetString("c", "");
    EXPECT_TRUE(store_->HasKey("a") && store_->HasKey("b") && store_->HasKey("c"));
    store_->DeleteKey("a");
    // Deleting a key that does not exist must leave the other entries alone.
    store_->DeleteKey("never there");
    EXPECT_FALSE(store_->HasKey("a"));
    EXPECT_EQ(store_->GetInt("a", 9), 9);
    EXPECT_TRUE(store_->HasKey("b"));

    store_->DeleteAll();
    // Reopening after the wipe shows that the deletion reached the file and not just the live
    // store.
    Reopen();
    EXPECT_FALSE(store_->HasKey("b"));
    EXPECT_FALSE(store_->HasKey("c"));
    EXPECT_EQ(store_->Dump(), nlohmann::json::object());
    store_->SetInt("after", 3);  // still writable after a wipe
    EXPECT_EQ(store_->GetInt("after", 0), 3);
}

TEST_P(PrefStoreTest, DumpAndFindGiveTypedJson) {
    // A new store dumps as an empty object and not as JSON null, so callers can iterate without a
    // special case.
    EXPECT_TRUE(store_->Dump().is_object());
    store_->SetInt("coins", 1200);
    // 0.5 is exact in binary, so the float equals the double parsed from the text. A value such as
    // 0.1f would widen to about 0.100000001 and not match.
    store_->SetFloat("volume", 0.5f);
    store_->SetString("name", "Ada");
    const nlohmann::json dump = store_->Dump();
    EXPECT_EQ(dump, nlohmann::json::parse(R"({"coins": 1200, "volume": 0.5, "name": "Ada"})"));
    // The JSON library compares integers and floats by value, so 1200 and 1200.0 are equal. The
    // comparison above would miss a wrong number type, hence these separate checks.
    EXPECT_TRUE(dump["coins"].is_number_integer());
    EXPECT_TRUE(dump["volume"].is_number_float());
    EXPECT_TRUE(dump["name"].is_string());

    for (const auto& [key, value] : dump.items()) EXPECT_EQ(store_->Find(key), value) << key;
    EXPECT_TRUE(store_->Find("coins")->is_number_integer());
    EXPECT_TRUE(store_->Find("volume")->is_number_float());
    // A missing key is an empty optional, which stays distinct from any JSON value.
    EXPECT_EQ(store_->Find("absent"), std::nullopt);
}

TEST_P(PrefStoreTest, KeysAreDataNeverSql) {
    // The last two keys differ only after the embedded nul. If keys were passed as C strings both
    // would become "nul", and the second write would replace the first. Others hold quotes, a
    // statement end, wildcards of LIKE and GLOB, and a line break.
    const std::vector<std::string> keys{
        "it's",    "\"quoted\"",  "'; DROP TABLE prefs; --",  "\"); DELETE FROM prefs; --", "",
        "100%_*?", "line\nbreak", std::string("nul\0key", 7), std::string("nul\0kez", 7)};
    for (size_t i = 0; i < keys.size(); ++i) store_->SetInt(keys[i], static_cast<int>(i) + 100);
    // Each key is stored as a value too, under itself plus "#". None of the keys equals another
    // with "#" added, so nine keys give 18 entries, the count checked at the end.
    for (size_t i = 0; i < keys.size(); ++i) store_->SetString(keys[i] + "#", keys[i]);
    Reopen();
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store_->GetInt(keys[i], -1), static_cast<int>(i) + 100) << i;
        EXPECT_EQ(store_->GetString(keys[i] + "#", "?"), keys[i]) << i;
    }
    EXPECT_EQ(store_->Dump().size(), keys.size() * 2);
}

// ---------------------------------------------------------------------------------------------
// A damaged store is kept aside and replaced; whatever is not a store is left exactly as it is.

struct Damage {
    // The name becomes part of the test's name, so it may hold only letters and digits and must be
    // unique. The functions are plain pointers, so the lambdas in the table cannot capture.
    const char* name;
    void (*make)(const std::string& path);
};
// gtest finds this overload by argument type and prints the name in failure messages; otherwise it
// would dump the raw bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* os) {
    *os << damage.name;
}

// 3000 values of 40 characters are 120,000 bytes before keys and overhead, enough to fill many
// pages, so damage in the middle hits real content. The store closes on return, which leaves the
// file free to be edited.
void MakeStoreWithManyKeys(const std::string& path) {
    auto store = PrefStore::Open(path);
    for (int i = 0; i < 3000; ++i) store->SetString(fmt::format("key{}", i), std::string(40, 'v'));
}

// The 16 bytes are the signature that opens a SQLite file, including its final nul, so the length
// must be given. With it the file counts as a damaged store; the same kind of noise without it
// counts as a stranger.
std::string SqliteHeaderThenNoise(unsigned seed) {
    return std::string("SQLite format 3\0", 16) + RandomBytes(8192, seed);
}

const Damage kDamages[] = {
    {"HeaderThenNoise", [](const std::string& p) { WriteBytes(p, SqliteHeaderThenNoise(2)); }},
    {"CorruptPages",
     [](const std::string& p) {
         MakeStoreWithManyKeys(p);
         std::string bytes = ReadBytes(p);
         // Overwrites the middle half and keeps the size and the header: in a file of 200,000
         // bytes, 50,000 up to 150,000 become noise.
         const std::string noise = RandomBytes(bytes.size() / 2, 3);
         bytes.replace(bytes.size() / 4, noise.size(), noise);
         WriteBytes(p, bytes);
     }},
    {"TruncatedStore",
     [](const std::string& p) {
         MakeStoreWithManyKeys(p);
         // The first third still carries the header, so the file identifies itself as SQLite while
         // its later pages are gone.
         fs::resize_file(p, fs::file_size(p) / 3);
     }},
};

class PrefStoreDamageTest : public ::testing::TestWithParam<Damage> {
protected:
    TempDir dir_;
    // The initialiser calls dir_, so dir_ has to stay declared above it. The "save" folder does
    // not exist yet; the test creates it before the damage is made.
    std::string path_ = dir_.File("save/prefs.db");
};

INSTANTIATE_TEST_SUITE_P(Files, PrefStoreDamageTest, ::testing::ValuesIn(kDamages),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_P(PrefStoreDamageTest, MovesTheFileAsideAndStartsFresh) {
    fs::create_directories(fs::path(path_).parent_path());
    GetParam().make(path_);
    // Read before Open, because afterwards the path holds the new store. The emptiness check keeps
    // two failed reads from counting as equal.
    const std::string original = ReadBytes(path_);
    ASSERT_FALSE(original.empty());

    LogCapture log;
    auto store = PrefStore::Open(path_);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Path(), path_);
    const std::string moved = store->MovedAsideTo();
    // rfind with position 0 tries a match only at the start, so this asks whether moved begins
    // with the prefix.
    ASSERT_EQ(moved.rfind(path_ + ".broken-", 0), 0u) << moved;
    EXPECT_TRUE(IsBrokenSuffix(moved.substr(path_.size()))) << moved;
    EXPECT_EQ(ReadBytes(moved), original);
    EXPECT_EQ(log.Count(path_), 1);
    EXPECT_EQ(log.Count(moved), 1) << "one line names both files";

    store->SetInt("fresh", 1);
    EXPECT_TRUE(store->IntegrityOk());
    // Released so that the next Open can have the file. That second run must find a healthy store,
    // keep the value and move nothing.
    store.reset();
    auto again = PrefStore::Open(path_);
    EXPECT_EQ(again->GetInt("fresh", 0), 1);
    EXPECT_EQ(again->MovedAsideTo(), "");
}

struct Stranger {
    const char* name;
    const char* at;                          // the store's path: absolute, or below the test's folder
    void (*make)(const std::string& store);  // what lies there (or above it); none for a system path
    const char* why;                         // a fragment of the reason given
};
void PrintTo(const Stranger& s, std::ostream* os) {
    *os << s.name;
}

const Stranger kStrangers[] = {
    {"RandomBytes", "prefs.db", [](const std::string& p) { WriteBytes(p, RandomBytes(4096, 1)); },
     "not a SQLite database"},
    {"ShortText", "prefs.db", [](const std::string& p) { WriteBytes(p, "not a database\n"); },
     "not a SQLite database"},
    {"ForeignPrefsTable", "prefs.db",
     [](const std::string& p) {
         // A valid SQLite file with a table of the right name but other columns, so the name alone
         // must not decide.
         RunSql(p,
                "CREATE TABLE prefs (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO prefs VALUES (1, 'x')");
     },
     "another program's database"},
    {"PrefsTableWithExtraColumn", "prefs.db",
     [](const std::string& p) {
         // Key, slot and value are declared just as in the view row that follows; only the note
         // column gives this table away.
         RunSql(p, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, slot INTEGER NOT NULL, value, note)");
     },
     "another program's database"},
    {"PrefsIsAView", "prefs.db",
     [](const std::string& p) {
         // The columns match a store's here too, but prefs is a view over t, so the kind of object
         // has to count as well as the column names.
         RunSql(p,
                "CREATE TABLE t (key TEXT PRIMARY KEY NOT NULL, slot INTEGER NOT NULL, value);"
                "CREATE VIEW prefs AS SELECT * FROM t");
     },
     "another program's database"},
    {"Directory", "prefs.db", [](const std::string& p) { fs::create_directories(p + "/inside"); },
     "it is a directory"},
    // Opening a fifo to read its header would block until someone writes.
    {"Fifo", "prefs.db", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, "not a regular file"},
    {"Device", "/dev/null", nullptr, "not a regular file"},
    {"BelowAFile", "file/prefs.db",
     [](const std::string& p) {
         // The parent of the store's path is made a regular file, so neither opening nor creating
         // anything below it can succeed.
         WriteBytes(fs::path(p).parent_path().string(), "a file, so nothing can live beneath it");
     },
     "unable to open"},
    {"NoSuchPlace", "/proc/nope/prefs.db", nullptr, "unable to open"},
};

// What lies in the folder: names, kinds and bytes.
std::string Listing(const std::string& dir) {
    std::string out;
    std::vector<fs::path> paths;
    for (const auto& e : fs::recursive_directory_iterator(dir)) paths.push_back(e.path());
    // Directory iteration has no defined order, so two listings of an unchanged folder could
    // differ without the sort.
    std::sort(paths.begin(), paths.end());
    // Only regular files are read; opening the fifo would block until a writer came. Other kinds
    // still show by their name and type.
    for (const fs::path& p : paths)
        out += fmt::format("{} {} {}\n", p.string(), int(fs::symlink_status(p).type()),
                           fs::is_regular_file(p) ? ReadBytes(p.string()) : "");
    return out;
}

class PrefStoreStrangerTest : public ::testing::TestWithParam<Stranger> {};

INSTANTIATE_TEST_SUITE_P(Paths, PrefStoreStrangerTest, ::testing::ValuesIn(kStrangers),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_P(PrefStoreStrangerTest, IsRefusedAndLeftAsItIs) {
    TempDir dir;
    const std::string root = dir.File("");
    const std::string at = GetParam().at;
    const std::string path = at.starts_with('/') ? at : dir.File(at);
    // Rows for system paths have no function. Their temporary folder stays empty and both listings
    // are "", so the comparison of kinds at the end is what covers them.
    if (GetParam().make) GetParam().make(path);
    const std::string before = Listing(root);
    // Taken without following links. For a path that does not exist this is not_found, which must
    // still hold afterwards.
    const fs::file_type kind = fs::symlink_status(path).type();

    LogCapture log;
    std::string why;
    EXPECT_EQ(PrefStore::Open(path, &why), nullptr);
    EXPECT_NE(why.find(GetParam().why), std::string::npos) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(log.Count(path), 1);
    EXPECT_EQ(Listing(root), before) << "nothing renamed, written or added";
    EXPECT_EQ(fs::symlink_status(path).type(), kind);
}

// Hosts that copy the file elsewhere after writes (the browser) watch this count: every change
// must move it, and reads must not.
TEST(PrefStoreWrites, EveryChangeCountsAndReadsDoNot) {
    auto store = PrefStore::Open(std::string(PrefStore::kMemoryPath));
    // The steps run in order on one store. Writing the same value again counts as well, so the
    // number follows calls that write and not differences in content.
    const std::vector<std::pair<const char*, std::function<void(PrefStore&)>>> steps = {
        {"int", [](PrefStore& s) { s.SetInt("a", 1); }},
        {"float", [](PrefStore& s) { s.SetFloat("b", 2.5f); }},
        {"string", [](PrefStore& s) { s.SetString("c", "x"); }},
        {"same value again", [](PrefStore& s) { s.SetInt("a", 1); }},
        {"delete", [](PrefStore& s) { s.DeleteKey("a"); }},
        {"delete all", [](PrefStore& s) { s.DeleteAll(); }},
    };
    for (const auto& [what, step] : steps) {
        // Compared with the count just before the step, so the test does not depend on where a new
        // store starts counting.
        const uint64_t before = store->Writes();
        step(*store);
        EXPECT_EQ(store->Writes(), before + 1) << what;
        (void)store->GetInt("a", 0), (void)store->HasKey("b"), (void)store->Dump();
        EXPECT_EQ(store->Writes(), before + 1) << what << ", then reads";
    }
    // A group is one durable write, counted when the outermost commit lands.
    const uint64_t before = store->Writes();
    // Begin and Commit nest: two of each, and the inner Commit only closes its own level. The two
    // writes inside add one to the count, not two.
    store->Begin();
    store->SetInt("a", 2);
    store->Begin();
    store->SetString("c", "y");
    store->Commit();
    EXPECT_EQ(store->Writes(), before) << "an open group";
    store->Commit();
    EXPECT_EQ(store->Writes(), before + 1) << "a committed group";
}

TEST(PrefStoreRecovery, HealthyFileIsLeftInPlace) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    // The temporary store is destroyed at the end of this statement, so the file is closed before
    // it is opened again.
    PrefStore::Open(path)->SetString("name", "kept");
    LogCapture log;
    auto store = PrefStore::Open(path);
    EXPECT_EQ(store->MovedAsideTo(), "");
    EXPECT_EQ(store->GetString("name", ""), "kept");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(PrefStoreRecovery, JournalFilesTravelWithTheBrokenFile) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    WriteBytes(path, SqliteHeaderThenNoise(4));
    // SQLite looks for these companions under the database's name plus a suffix. Left behind, they
    // would sit beside the fresh store under its own name.
    WriteBytes(path + "-wal", RandomBytes(1024, 5));
    WriteBytes(path + "-shm", RandomBytes(512, 6));
    auto store = PrefStore::Open(path);
    const std::string moved = store->MovedAsideTo();
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(ReadBytes(moved + "-wal"), RandomBytes(1024, 5));
    EXPECT_EQ(ReadBytes(moved + "-shm"), RandomBytes(512, 6));
    store->SetInt("fresh", 2);
    EXPECT_EQ(store->GetInt("fresh", 0), 2);
    EXPECT_TRUE(store->IntegrityOk());
}

TEST(PrefStoreRecovery, TakenBrokenNamesAreNotOverwritten) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    // Occupy the names for every second this test can run in.
    std::set<std::string> taken;
    // Runs from one second ago to five seconds ahead, one name per second. The set absorbs a stamp
    // that comes up twice, as when local clocks go back.
    for (std::time_t t = std::time(nullptr) - 1; t <= std::time(nullptr) + 5; ++t) {
        std::tm local{};
        localtime_r(&t, &local);
        // The format yields 15 characters and a nul, well within the 32.
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        taken.insert(path + ".broken-" + stamp);
    }
    for (const std::string& name : taken) WriteBytes(name, "earlier");
    WriteBytes(path, SqliteHeaderThenNoise(5));

    auto store = PrefStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->MovedAsideTo().empty());
    // The broken file must end up under a name outside the occupied ones, and each earlier file
    // must keep its content.
    EXPECT_EQ(taken.count(store->MovedAsideTo()), 0u);
    EXPECT_EQ(ReadBytes(store->MovedAsideTo()), SqliteHeaderThenNoise(5));
    for (const std::string& name : taken) EXPECT_EQ(ReadBytes(name), "earlier") << name;
}

TEST(PrefStoreRecovery, FileHeldByAnotherCopyIsLeftAlone) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    auto first = PrefStore::Open(path);
    first->SetInt("coins", 12);
    LogCapture log;
    std::string why;
    // The holder never lets go, so this call has to run out its wait; 300 ms keeps the test short.
    // The two stores share one process here, yet the second is refused all the same.
    EXPECT_EQ(PrefStore::Open(path, &why, std::chrono::milliseconds(300)), nullptr);
    EXPECT_EQ(why, "it is in use by another process");
    EXPECT_EQ(log.Count(path), 1);
    for (const auto& e : fs::directory_iterator(fs::path(path).parent_path()))
        EXPECT_EQ(e.path().string().find(".broken-"), std::string::npos) << "nothing moved: " << e.path();
    // The refused attempt must not have disturbed the first store, which still writes and whose
    // last value is found after it closes.
    first->SetInt("coins", 13);
    first.reset();
    EXPECT_EQ(PrefStore::Open(path)->GetInt("coins", 0), 13);
}

// A copy of the game killed a moment ago may still hold the file while it exits.
TEST(PrefStoreRecovery, AFileLetGoWithinTheWaitIsOpened) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    Child child = ForkWith([&](int fd) {
        auto held = PrefStore::Open(path);
        held->SetInt("coins", 7);
        SendReady(fd);
        usleep(600'000);  // then exits, and the lock goes with the process
    });
    ASSERT_GE(child.pid, 0);
    ASSERT_TRUE(ReadReady(child.fd));
    // The ready byte arrives once the child has the file open, so this call starts while the file
    // is held, with up to 5000 ms to outlast the child's 600.
    auto store = PrefStore::Open(path, nullptr, std::chrono::milliseconds(5000));
    // Done before the assertions, since a fatal one would return from the test and leave the child
    // unreaped.
    child.Reap();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Path(), path);
    EXPECT_EQ(store->GetInt("coins", 0), 7);
}

// ---------------------------------------------------------------------------------------------
// A write that has returned survives the process being killed.

// Child side: writes until killed, reporting the index of every write that returned.
[[noreturn]] void WriteUntilKilled(const std::string& path, int reportFd) {
    auto store = PrefStore::Open(path);
    for (int i = 0; i < 100'000'000; ++i) {
        // At the loop's limit the value is about 700 million, which still fits an int. It differs
        // from the index, so a mixed-up key would show.
        store->SetInt(fmt::format("k{}", i), i * 7 + 3);
        if (i % 5 == 0) store->SetString(fmt::format("s{}", i), std::to_string(i));
        // The index is sent only after both writes have returned, so a reported index vouches for
        // both. Four bytes are below the size up to which pipe writes are atomic, so a kill cannot
        // leave half an index behind.
        if (write(reportFd, &i, sizeof i) != sizeof i) break;
    }
    _exit(0);
}

class PrefStoreKillTest : public ::testing::TestWithParam<int> {};

// The numbers are how many reports to await before the kill: right at the start, after some
// hundreds, and after thousands of writes.
INSTANTIATE_TEST_SUITE_P(AfterWrites, PrefStoreKillTest, ::testing::Values(1, 250, 4000));

TEST_P(PrefStoreKillTest, ReportedWritesSurviveSigkill) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    Child child = ForkWith([&](int fd) { WriteUntilKilled(path, fd); });
    ASSERT_GE(child.pid, 0);

    std::vector<int> reported;
    int index = 0;
    // Reads stop at the wanted count or when the child ends early, which the check on the count
    // then catches.
    while (static_cast<int>(reported.size()) < GetParam() &&
           read(child.fd, &index, sizeof index) == sizeof index)
        reported.push_back(index);
    kill(child.pid, SIGKILL);
    // The child may have reported more before the signal took effect. The loop ends because the
    // dead child held the last write end.
    while (read(child.fd, &index, sizeof index) == sizeof index)
        reported.push_back(index);  // sent before death
    ASSERT_TRUE(WIFSIGNALED(child.Reap())) << "the child must die mid-run, not finish";
    ASSERT_GE(static_cast<int>(reported.size()), GetParam());

    auto store = PrefStore::Open(path);
    // A sudden kill must not make the file look damaged: the store has to open in place.
    EXPECT_EQ(store->MovedAsideTo(), "");
    EXPECT_TRUE(store->IntegrityOk());
    for (int i : reported) {
        ASSERT_EQ(store->GetInt(fmt::format("k{}", i), -1), i * 7 + 3) << "write " << i << " was lost";
        if (i % 5 == 0) {
            ASSERT_EQ(store->GetString(fmt::format("s{}", i), ""), std::to_string(i));
        }
    }
}

// A group of writes killed before its commit leaves none of them; once committed, all of them.
TEST(PrefStoreGroupTest, AKillLeavesAGroupWhollyWrittenOrNotAtAll) {
    for (const bool committed : {false, true}) {
        SCOPED_TRACE(committed ? "committed" : "killed before the commit");
        TempDir dir;
        const std::string path = dir.File("prefs.db");
        Child child = ForkWith([&](int fd) {
            auto store = PrefStore::Open(path);
            store->SetInt("before", 1);
            store->Begin();
            store->SetInt("paid", 2);
            store->Begin();  // a nested group joins the outer one
            store->SetInt("bought", 3);
            store->Commit();
            // Two Begins need two Commits. Without this one the outer group is still open when the
            // kill comes, so even "bought", whose own Commit ran, must vanish, while "before" was
            // written outside and stays.
            if (committed) store->Commit();
            SendReady(fd);
            // Waiting here keeps the store's destructor from running, so the process ends by the
            // kill alone.
            for (;;) pause();
        });
        ASSERT_GE(child.pid, 0);
        ASSERT_TRUE(ReadReady(child.fd));
        kill(child.pid, SIGKILL);
        child.Reap();
        auto store = PrefStore::Open(path);
        EXPECT_EQ(store->GetInt("before", -1), 1);
        EXPECT_EQ(store->GetInt("paid", -1), committed ? 2 : -1);
        EXPECT_EQ(store->GetInt("bought", -1), committed ? 3 : -1);
    }
}

// ---------------------------------------------------------------------------------------------
// The installed store.

class PrefsFacadeTest : public ::testing::Test {
protected:
    // Install takes a bare pointer and the tests keep ownership. A test's own store is already
    // destroyed when this runs, so the pointer must be cleared before another test uses Prefs.
    void TearDown() override { Prefs::Install(nullptr); }
};

TEST_F(PrefsFacadeTest, ForwardsToTheInstalledStore) {
    auto store = PrefStore::Open(std::string(PrefStore::kMemoryPath));
    Prefs::Install(store.get());
    EXPECT_EQ(&Prefs::Store(), store.get());
    Prefs::SetInt("i", 1);
    Prefs::SetFloat("f", 2.5f);
    Prefs::SetString("s", "three");
    EXPECT_EQ(store->GetInt("i", 0), 1);
    EXPECT_EQ(Prefs::GetFloat("f", 0), 2.5f);
    EXPECT_EQ(Prefs::GetString("s", ""), "three");
    EXPECT_EQ(Prefs::GetInt("s", -1), -1);
    Prefs::DeleteKey("i");
    EXPECT_FALSE(Prefs::HasKey("i"));
    Prefs::DeleteAll();
    EXPECT_FALSE(store->HasKey("s"));
}

TEST_F(PrefsFacadeTest, RangedReadsClampOnceAndStoreTheClampedValue) {
    struct Case {
        const char* what;
        // Empty means the key is not written at all, so the read has to give the default 7.
        std::optional<int> stored;
        int expected;
        bool logged;
    };
    const Case cases[] = {
        {"missing", std::nullopt, 7, false},
        {"inside", 40, 40, false},
        {"on the upper edge", 100, 100, false},
        {"below", -5, 0, true},
        {"above", std::numeric_limits<int>::max(), 100, true},
    };
    auto store = PrefStore::Open(std::string(PrefStore::kMemoryPath));
    Prefs::Install(store.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store->DeleteAll();
        if (c.stored) store->SetInt("count", *c.stored);
        LogCapture log;
        // Read twice on purpose. Stored -5 gives 0 with one log line; the second read finds 0
        // already stored and adds no line. A value on the edge, 100, is within the range and stays
        // quiet.
        EXPECT_EQ(Prefs::GetIntIn("count", 7, 0, 100), c.expected);
        EXPECT_EQ(Prefs::GetIntIn("count", 7, 0, 100), c.expected);
        EXPECT_EQ(log.Count("count"), c.logged ? 1 : 0) << "one line, not one per read";
    }
    store->SetFloat("x", std::numeric_limits<float>::infinity());
    EXPECT_EQ(Prefs::GetFloatIn("x", 1.0f, -10.0f, 10.0f), 10.0f);
    // NaN is neither below nor above a bound, so it cannot be clamped to either; the default 1.0f
    // is expected instead. Infinity does compare and becomes the upper bound.
    store->SetFloat("x", std::nanf(""));
    EXPECT_EQ(Prefs::GetFloatIn("x", 1.0f, -10.0f, 10.0f), 1.0f);
}

TEST_F(PrefsFacadeTest, WithoutAStoreAMemoryOneStandsIn) {
    auto store = PrefStore::Open(std::string(PrefStore::kMemoryPath));
    Prefs::Install(store.get());
    // Uninstalling must bring in a separate store: the write that follows lands there, and the
    // store just removed must not contain it.
    Prefs::Install(nullptr);
    Prefs::SetInt("early", 5);
    EXPECT_EQ(Prefs::GetInt("early", 0), 5);
    EXPECT_NE(&Prefs::Store(), store.get());
    EXPECT_EQ(Prefs::Store().Path(), PrefStore::kMemoryPath);
    EXPECT_FALSE(store->HasKey("early"));
}

}  // namespace
}  // namespace engine
