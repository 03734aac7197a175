// Runs the real program end to end, the way a player's device starts it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/prefs/pref_store.h"

namespace fs = std::filesystem;

namespace {

// What one run left behind. A status of -1 means std::system did not report a normal exit; real
// exit statuses run from 0 to 255, so the two cannot be mixed up.
struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("TIMBERHOLD_BIN");
        ASSERT_NE(bin, nullptr) << "TIMBERHOLD_BIN is set by CTest";
        bin_ = bin;
        // The process id and the test name keep test processes that run side by side out of each
        // other's stores. Removing the folder first clears what an earlier process with the same
        // id may have left.
        dir_ = fs::temp_directory_path() / ("timberhold-program-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the program through the shell and waits for it to end. The binary and the two output
    // files are quoted here but args goes in as it stands, so callers quote the paths they put in
    // it. Both output files are truncated by each call, so a result holds one run's text.
    RunResult Run(const std::string& args) {
        const fs::path out = dir_ / "out.txt", err = dir_ / "err.txt";
        const std::string cmd =
            "'" + bin_ + "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
        RunResult r;
        const int raw = std::system(cmd.c_str());
        // std::system returns a wait status, not the exit code itself, so it has to be decoded
        // before it can be compared with 0, 1 or 2.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = Read(out);
        r.err = Read(err);
        return r;
    }
    // Returns the whole file, or an empty string when it cannot be opened.
    static std::string Read(const fs::path& p) {
        std::ifstream f(p);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    std::string Prefs() const { return (dir_ / "prefs.db").string(); }

    std::string bin_;
    fs::path dir_;
};

TEST_F(ProgramTest, NewStoreGetsFirstLaunchValues) {
    const RunResult r = Run("--headless --seconds 2 --prefs '" + Prefs() + "' --dump-prefs");
    ASSERT_EQ(r.status, 0) << r.err;
    // The parse throws on anything that is not JSON, so this also requires that the dump is all
    // the program prints on standard output. The -1 defaults below turn a missing key into a
    // failed comparison.
    const auto prefs = nlohmann::json::parse(r.out);
    EXPECT_EQ(prefs.value("FirstTimeAppLaunched", -1), 1);
    EXPECT_EQ(prefs.value("skin_unlocked_PLAYER_HELMET0", -1), 1);
    EXPECT_EQ(prefs.value("skin_selected_PLAYER_HELMET", -1), 0);
}

TEST_F(ProgramTest, DeveloperLogShowsTheThreeScenesInOrder) {
    const RunResult r = Run("--headless --developer --seconds 2 --prefs '" + Prefs() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const size_t first = r.err.find("Scene loaded: Tarvex_FirstScene");
    const size_t second = r.err.find("Scene loaded: Tarvex_SecondScene");
    const size_t main = r.err.find("Scene loaded: Tarvex_MainScene");
    // The npos checks come before the order checks because npos is the largest size_t: a missing
    // last scene would otherwise count as coming after the others.
    ASSERT_NE(first, std::string::npos) << r.err;
    ASSERT_NE(second, std::string::npos) << r.err;
    ASSERT_NE(main, std::string::npos) << r.err;
    EXPECT_LT(first, second);
    EXPECT_LT(second, main);
}

TEST_F(ProgramTest, SecondRunKeepsTheStore) {
    ASSERT_EQ(Run("--headless --seconds 2 --prefs '" + Prefs() + "'").status, 0);
    // A value the first launch would erase if it ran again.
    const std::string script = (dir_ / "mark.script").string();
    // The temporary stream closes at the end of the statement, so the script is on disk before the
    // program that reads it starts.
    std::ofstream(script) << "pref marker int 42\n";
    ASSERT_EQ(Run("--headless --frames 1 --prefs '" + Prefs() + "' --script '" + script + "'").status, 0);
    const RunResult r = Run("--headless --seconds 2 --prefs '" + Prefs() + "' --dump-prefs");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out).value("marker", -1), 42);
}

TEST_F(ProgramTest, DamagedStoreIsKeptAsideAndTheGameStarts) {
    // A SQLite file whose pages are noise.
    std::string noise("SQLite format 3\0", 16);
    // The fixed seed gives the same bytes in each run. With the 16-byte SQLite header, whose
    // closing zero byte is part of it, the file comes to 4112 bytes.
    std::mt19937 rng(7);
    for (int i = 0; i < 4096; ++i) noise += char(rng());
    std::ofstream(Prefs(), std::ios::binary).write(noise.data(), std::streamsize(noise.size()));

    const RunResult r = Run("--headless --seconds 2 --prefs '" + Prefs() + "' --dump-prefs");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out).value("FirstTimeAppLaunched", -1), 1);
    // Exactly one file set aside is expected, equal to the damaged store byte for byte, so the
    // player's old data can still be looked at.
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir_))
        if (e.path().filename().string().starts_with("prefs.db.broken-")) {
            ++aside;
            EXPECT_EQ(Read(e.path()), noise);
        }
    EXPECT_EQ(aside, 1);
}

TEST_F(ProgramTest, ScriptExpectationsDecideTheExitStatus) {
    const std::string ok = (dir_ / "ok.script").string(), bad = (dir_ / "bad.script").string();
    // The until line gives the first launch up to 5 seconds to finish before coins is written.
    // coins is stored as a string and still has to compare equal to 12.
    std::ofstream(ok) << "# first launch done once the main scene is up\n"
                         "until FirstTimeAppLaunched == 1 5\n"
                         "pref coins string 12\n"
                         "expect coins == 12\n"
                         "key T\n"
                         "frames 3\n";
    std::ofstream(bad) << "wait 0.5\nexpect FirstTimeAppLaunched == 7\n";
    const RunResult good = Run("--headless --prefs '" + Prefs() + "' --script '" + ok + "'");
    EXPECT_EQ(good.status, 0) << good.err;
    const RunResult failed = Run("--headless --prefs '" + Prefs() + "' --script '" + bad + "'");
    // Across these tests a script that fails or cannot be read ends with 1, while bad options and
    // an unusable save path end with 2. The message gives the script's name and the failing line,
    // counted from 1.
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("bad.script:2"), std::string::npos) << failed.err;
}

TEST_F(ProgramTest, AStoreAnotherCopyHoldsIsReportedAndNothingPlays) {
    // The test process itself is the other copy: it keeps the store open while the program tries
    // to start on it. Setting FirstTimeAppLaunched keeps the later run from doing a first launch,
    // which would erase coins.
    auto held = engine::PrefStore::Open(Prefs());
    held->SetInt("FirstTimeAppLaunched", 1);
    held->SetInt("coins", 5);
    const RunResult r = Run("--headless --seconds 2 --prefs '" + Prefs() + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("in use by another process"), std::string::npos) << r.err;
    // The store has to be let go before the next run, or that run would be refused as well.
    held.reset();
    const RunResult after = Run("--headless --seconds 1 --prefs '" + Prefs() + "' --dump-prefs");
    ASSERT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(nlohmann::json::parse(after.out).value("coins", -1), 5) << "the held store was left whole";
}

// A save path that is not a store stops the game in every mode with one line, and is left as it is.
TEST_F(ProgramTest, APathThatIsNotAStoreIsRefusedAndLeftAlone) {
    fs::create_directories(dir_ / "folder" / "inside");
    std::ofstream(dir_ / "notes.txt") << "my notes, not a save\n";
    // Opening a FIFO for reading normally blocks until a writer turns up, so a program that opened
    // this path without looking at its kind first could hang the test.
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    // Besides the folder, the text file and the FIFO, the paths cover a parent that is a regular
    // file, a parent that cannot be created under /proc, and a device.
    const std::string paths[] = {(dir_ / "folder").string(), (dir_ / "notes.txt").string(),
                                 (dir_ / "fifo").string(),   (dir_ / "notes.txt" / "prefs.db").string(),
                                 "/proc/nope/prefs.db",      "/dev/null"};
    // The window mode without a display falls back to offscreen, and says so only once it starts
    // (SDL's own probe of the display may add a line of its own); the developer log adds its lines.
    const struct {
        const char* args;
        bool alone;  // the refusal is all there is on standard error
    } modes[] = {{"--headless --seconds 1", true},
                 {"--offscreen --frames 2 --dump-prefs", true},
                 {"--frames 2", false},
                 {"--headless --developer --frames 2", false}};
    for (const std::string& path : paths)
        for (const auto& mode : modes) {
            SCOPED_TRACE(path + " " + mode.args);
            const RunResult r = Run(std::string(mode.args) + " --prefs '" + path + "'");
            EXPECT_EQ(r.status, 2);
            EXPECT_TRUE(r.out.empty()) << r.out;
            const std::string refusal = "timberhold: cannot use " + path + " as the save file: ";
            ASSERT_NE(r.err.find(refusal), std::string::npos) << r.err;
            // Cuts standard error from the refusal to the end. The first line break must be the
            // last character, so nothing may follow the refusal; where alone is set, nothing may
            // come before it either.
            const std::string line = r.err.substr(r.err.find(refusal));
            EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line: " << r.err;
            if (mode.alone) {
                EXPECT_EQ(line, r.err);
            }
        }
    EXPECT_TRUE(fs::is_directory(dir_ / "folder" / "inside"));
    EXPECT_EQ(Read(dir_ / "notes.txt"), "my notes, not a save\n");
    EXPECT_TRUE(fs::is_fifo(dir_ / "fifo"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    size_t entries = 0;
    // Leaves out the two files Run writes and adds 1 for each other entry. The three left are
    // folder, notes.txt and fifo, so a copy set aside as for a damaged store would show up as a
    // fourth.
    for (const auto& e : fs::directory_iterator(dir_))
        entries += e.path().filename() != "out.txt" && e.path().filename() != "err.txt";
    EXPECT_EQ(entries, 3u) << "nothing renamed or added";
}

// The save under SDL's per-user folder (XDG_DATA_HOME here) follows the same rules.
TEST_F(ProgramTest, TheDefaultSavePathFollowsTheSameRules) {
    const fs::path home = dir_ / "data";
    const fs::path store = home / "Tarvex" / "Timberhold" / "prefs.db";
    // The assignment has to stand in front of the binary in the shell line, where it holds for
    // that command alone. Run puts the binary first, so this test builds its own commands.
    const std::string env = "XDG_DATA_HOME='" + home.string() + "' ";
    // Creates the parents as well and puts a folder where the store file should be. Removing it
    // later leaves the parents in place for the fresh save.
    fs::create_directories(store / "inside");
    const std::string cmd =
        env + "'" + bin_ + "' --headless --seconds 1 2>'" + (dir_ / "err.txt").string() + "'";
    const int raw = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
    EXPECT_NE(
        Read(dir_ / "err.txt").find("cannot use " + store.string() + " as the save file: it is a directory"),
        std::string::npos)
        << Read(dir_ / "err.txt");
    EXPECT_TRUE(fs::is_directory(store / "inside"));
    fs::remove_all(store);
    const int fresh = std::system((env + "'" + bin_ + "' --headless --seconds 1").c_str());
    EXPECT_EQ(WIFEXITED(fresh) ? WEXITSTATUS(fresh) : -1, 0);
    EXPECT_TRUE(fs::is_regular_file(store)) << "a fresh save where SDL keeps it";
}

TEST_F(ProgramTest, BadOptionsAndUnknownCommandsAreReported) {
    EXPECT_EQ(Run("--frobnicate").status, 2);
    const std::string s = (dir_ / "s.script").string();
    // The first line is sound and the second is not, so a runner that checked lines as it reached
    // them would load scenes before failing. --developer is passed because the scene lines checked
    // below come from the developer log.
    std::ofstream(s) << "wait 1\ndance 3\n";
    const RunResult r = Run("--headless --developer --prefs '" + Prefs() + "' --script '" + s + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("s.script:2: dance: unknown command"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Scene loaded"), std::string::npos) << "refused before the game starts";
    // A folder named as the script is refused too, not played as an empty one.
    const RunResult folder = Run("--headless --prefs '" + Prefs() + "' --script '" + dir_.string() + "'");
    EXPECT_EQ(folder.status, 1);
    EXPECT_NE(folder.err.find("cannot read script"), std::string::npos) << folder.err;
    EXPECT_EQ(Run("--headless --dt nan --frames 3").status, 2);
}

}  // namespace
