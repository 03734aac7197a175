/*
 * Reads a play script, one command a line, and plays it against the running game. Script::Parse
 * looks each verb up in the table from Verbs and checks its arguments before anything runs; Play
 * then hands the commands in order to Execute, which runs the verb's method. Those methods are
 * nested coroutines that move the game on only through Step, and Advance resumes the waiting one,
 * so a host can play a script in its own loop or one frame at a time. The first command that
 * yields false ends the script, with its reason in why.
 */
#include "app/script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "app/program.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "game/player/player_controller.h"

namespace app {
namespace {

// Splits on runs of whitespace and knows no quotes, so a name with spaces arrives as several words
// and is put together again by Joined, with single spaces.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool ParseDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The test for an empty text is needed because strtod then leaves end at the start, which
    // would pass as a complete 0. The output is written even when the parse fails, so callers must
    // not keep a default in it.
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

// Whole numbers up to 2^53, beyond which a double no longer holds every integer (and the cast to a
// count would be undefined).
bool ParseCount(const std::string& s, uint64_t& out) {
    double d;
    // Any spelling of a whole number will do: "1e3" gives 1000 and "3.0" gives 3, while "2.5"
    // fails the floor test.
    if (!ParseDouble(s, d) || d < 0 || d != std::floor(d) || d > 9007199254740992.0) return false;
    out = uint64_t(d);
    return true;
}

// An operator not listed falls through to >=, so the operator has to pass ValidOp first. Strings
// compare character by character, which puts "10" before "9".
template <class T>
bool Holds(const std::string& op, const T& a, const T& b) {
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    return a >= b;
}

// Stored text is outside input: bytes that are not UTF-8 are shown replaced rather than thrown on.
std::string Shown(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool ValidOp(const std::string& op) {
    return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

// The script's finger: one id for the whole run, a touch on phones and the mouse elsewhere, so
// it takes the path real events of that platform take.
constexpr int64_t kScriptPointer = ScriptRunner::kPointer;
// A scripted drag is spread over this many frames, so the game sees a moving pointer rather than
// one jump.
constexpr int kDragFrames = 6;

// Reads two words from `at` on without looking at the size of the list; the verb's check has
// already made sure they are there.
bool ParsePoint(const std::vector<std::string>& a, size_t at, glm::vec2& out, std::string& why) {
    double x, y;
    if (!ParseDouble(a[at], x) || !ParseDouble(a[at + 1], y))
        return why = "needs X Y in percent of the screen", false;
    out = app::PercentToScreen(x, y);
    return true;
}

engine::GameObject* FindByPath(const std::string& path) {
    engine::Runtime& rt = engine::Runtime::Current();
    // The active scene is asked first, so its object wins when both scenes hold the same path.
    for (engine::Scene* scene : {&rt.ActiveScene(), &rt.PersistentScene()})
        if (engine::GameObject* g = scene->Find(path)) return g;
    return nullptr;
}

// False when there is no main camera or the camera gives no screen point; `out` is then left as it
// was.
bool WorldToScreen(const glm::vec3& world, glm::vec2& out) {
    const engine::Camera* cam = engine::Camera::Main();
    const std::optional<glm::vec2> p = cam ? cam->WorldToScreenPoint(world) : std::nullopt;
    if (p) out = *p;
    return p.has_value();
}

// Walking gives up when the character has not come this much closer for kStuckSeconds.
constexpr float kWalkProgress = 0.1f;
constexpr double kStuckSeconds = 2.0;
// Limits the whole walk in game seconds, even while the character still gets closer.
constexpr double kWalkTimeout = 60.0;

// Height is left out: (3, 5, 4) and (0, 0, 0) are 5 apart.
float GroundDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// "@Type": the nearest active object carrying a component registered under that name; otherwise
// an object path.
engine::GameObject* FindWalkTarget(const std::string& name, const glm::vec3& from, std::string& why) {
    if (name.empty() || name[0] != '@') {
        engine::GameObject* g = FindByPath(name);
        if (!g)
            why = "no object " + name;
        else if (!g->ActiveInHierarchy())
            why = name + " is inactive", g = nullptr;
        return g;
    }
    const std::string type = name.substr(1);
    engine::GameObject* best = nullptr;
    float bestDistance = 0;
    // Only the active scene is searched for a type, whereas a path is also looked up in the
    // persistent scene.
    for (engine::GameObject* root : engine::Runtime::Current().ActiveScene().Roots())
        root->VisitSubtree(false, [&](const engine::GameObject& g) {
            for (const auto& c : g.Components()) {
                if (c->TypeName() != type || !c->Enabled()) continue;
                const float d = GroundDistance(g.transform().Position(), from);
                // The first match is taken whatever its distance, so the initial 0 in bestDistance
                // is never compared. On a tie the object visited first stays. The visitor hands
                // out const objects, while callers need one they can hold and change.
                if (!best || d < bestDistance) best = const_cast<engine::GameObject*>(&g), bestDistance = d;
            }
            return true;
        });
    if (!best) why = "no active object carries " + type;
    return best;
}

bool OnScreen(glm::vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= float(engine::Screen::width()) &&
           p.y <= float(engine::Screen::height());
}

// Tests the words from `from` up to but not including `to`. It stops quietly at the end of the
// list, so missing words pass here and the count must be checked separately.
bool Numbers(const std::vector<std::string>& a, size_t from, size_t to) {
    double d;
    for (size_t i = from; i < to && i < a.size(); ++i)
        if (!ParseDouble(a[i], d)) return false;
    return true;
}

bool NonNegative(const std::string& s) {
    double d;
    return ParseDouble(s, d) && d >= 0;
}

using Args = ScriptRunner::Args;

constexpr const char* kWrongCount = "wrong number of arguments";

// Both bounds are included.
bool CountIn(const Args& a, size_t lo, size_t hi) {
    return a.size() >= lo && a.size() <= hi;
}

// Object names may hold spaces: the words from `from` to `to`, joined.
std::string Joined(const Args& a, size_t from, size_t to) {
    // Needs at least one word at `from`, and `to` is exclusive: for "0 0 5 Main Camera", 3 to 5
    // gives "Main Camera".
    std::string name = a[from];
    for (size_t i = from + 1; i < to; ++i) name += " " + a[i];
    return name;
}

// What a command needs to be carried out at all, checked for the whole script before its first
// frame, so a typo on line 90 fails at once rather than after minutes of play. Empty when sound.
std::string CheckSeconds(const Args& a) {
    return !CountIn(a, 1, 1) ? kWrongCount : NonNegative(a[0]) ? "" : "needs seconds";
}

std::string CheckFrames(const Args& a) {
    uint64_t n;
    return !CountIn(a, 1, 1) ? kWrongCount : ParseCount(a[0], n) ? "" : "needs a whole number of frames";
}

std::string CheckKey(const Args& a) {
    if (!CountIn(a, 1, 1)) return kWrongCount;
    return engine::Input::KeyFromName(a[0]) == engine::Key::None ? "unknown key " + a[0] : "";
}

// A picture is only ever written under a PNG name, so it never lands on the store or its journal.
std::string CheckScreenshot(const Args& a) {
    if (!CountIn(a, 1, 1)) return kWrongCount;
    const std::string& name = a[0];
    // A bare ".png" is refused because a name must come before it, while "SHOT.PNG" passes since
    // the name's letters are lowered first. The cast is needed because tolower is undefined for
    // negative char values.
    const bool png = name.size() > 4 && std::equal(name.end() - 4, name.end(), ".png", [](char x, char y) {
                         return std::tolower(static_cast<unsigned char>(x)) == y;
                     });
    return png ? "" : "needs a file name ending in .png";
}

// Both names reach the same file: the same inode once it exists, else the same resolved path.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    // Compares the files themselves, so links to one file count as the same. With the error code a
    // missing file gives false instead of an exception, and the paths are compared next.
    if (std::filesystem::equivalent(a, b, ec)) return true;
    std::error_code ea, eb;
    const auto ca = std::filesystem::weakly_canonical(a, ea), cb = std::filesystem::weakly_canonical(b, eb);
    return !ea && !eb && ca == cb;
}

std::string CheckNothing(const Args& a) {
    return a.empty() ? "" : kWrongCount;
}

std::string CheckPoint(const Args& a) {
    return !CountIn(a, 2, 2) ? kWrongCount : Numbers(a, 0, 2) ? "" : "needs X Y in percent of the screen";
}

std::string CheckStick(const Args& a) {
    if (!CountIn(a, 3, 3)) return kWrongCount;
    return Numbers(a, 0, 2) && NonNegative(a[2]) ? "" : "needs DX DY SECONDS";
}

std::string CheckPath(const Args& a) {
    return a.empty() ? kWrongCount : "";
}

// A trailing number after the name is the reach.
std::string CheckWalkTo(const Args& a) {
    double reach;
    if (a.empty()) return kWrongCount;
    // A single word is taken as the name even when it is a number. "Old Tree 2" means the object
    // "Old Tree" with a reach of 2; DoWalkTo splits the words by the same rule, and the two must
    // stay in step.
    const bool reachGiven = a.size() > 1 && ParseDouble(a.back(), reach);
    return reachGiven && reach <= 0 ? "needs a reach in world units above 0" : "";
}

// Numbers first: the object's path may hold spaces.
std::string CheckExpectNear(const Args& a) {
    if (a.size() < 4) return kWrongCount;
    return Numbers(a, 0, 2) && NonNegative(a[2]) ? "" : "needs X Z R NAME";
}

std::string CheckPref(const Args& a) {
    if (!CountIn(a, 3, 3)) return kWrongCount;
    if (a[1] != "int" && a[1] != "float" && a[1] != "string") return "type must be int, float or string";
    double d;
    if (a[1] == "string") return {};
    if (!ParseDouble(a[2], d)) return "needs a number";
    // The range is what lets DoPref cast to int: 2147483647 passes, 2147483648 is refused, and
    // "3.0" counts as 3.
    const bool whole = d == std::floor(d) && d >= INT32_MIN && d <= INT32_MAX;
    return a[1] == "int" && !whole ? "needs a 32-bit integer" : "";
}

// `most` is 3 for expect and 4 for until, whose optional fourth word is its time limit.
std::string CheckComparison(const Args& a, size_t most) {
    if (!CountIn(a, 3, most)) return kWrongCount;
    if (!ValidOp(a[1])) return "unknown comparison " + a[1];
    return a.size() < 4 || NonNegative(a[3]) ? "" : "needs seconds";
}

std::string CheckExpect(const Args& a) {
    return CheckComparison(a, 3);
}

std::string CheckUntil(const Args& a) {
    return CheckComparison(a, 4);
}

}  // namespace

// Stops at the first bad line and returns no script at all, so a Script from here holds only
// commands that passed their checks. A text without commands gives an empty script, which plays as
// a success.
std::optional<Script> Script::Parse(const std::string& name, const std::string& text, std::string& error) {
    Script s;
    s.name = name;
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are skipped, so the numbers in messages match the
        // file.
        ++lineNo;
        // A # cuts the line wherever it stands, even inside a word: "click Door#2" becomes "click
        // Door".
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::vector<std::string> words = Split(line);
        if (words.empty()) continue;
        ScriptCommand c;
        c.line = lineNo;
        c.verb = words[0];
        c.args.assign(words.begin() + 1, words.end());
        const ScriptRunner::Verb* verb = ScriptRunner::FindVerb(c.verb);
        // An empty reason means the arguments are sound. An unknown verb gets its message here
        // without the null entry being used.
        if (const std::string why = verb ? verb->check(c.args) : "unknown command"; !why.empty()) {
            error = name + ":" + std::to_string(lineNo) + ": " + c.verb + ": " + why;
            return std::nullopt;
        }
        s.commands.push_back(std::move(c));
    }
    return s;
}

std::optional<Script> Script::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    std::ifstream f(path);
    // Opening a directory can succeed on some systems, so the stream alone does not show that
    // there is a file to read.
    if (!std::filesystem::is_regular_file(path, ec) || !f) {
        error = "cannot read script " + path;
        return std::nullopt;
    }
    std::stringstream buf;
    buf << f.rdbuf();
    return Parse(path, buf.str(), error);
}

// The return value says whether the comparison could be made, and `holds` says how it came out.
// `why` describes the stored value in either case, for callers to build their message from.
bool ComparePref(const std::string& key, const std::string& op, const std::string& value, bool& holds,
                 std::string& why) {
    if (!ValidOp(op)) {
        why = "unknown comparison " + op;
        return false;
    }
    const std::optional<nlohmann::json> stored = engine::Prefs::Store().Find(key);
    // A missing key fails every comparison, != included, but it is not an error, so DoUntil can
    // wait for a key that the game has yet to write.
    if (!stored) {
        holds = false;
        why = key + " is not stored";
        return true;
    }
    double want;
    // Numbers are compared as numbers when both sides are: a stored 10 is > 9 here, though as text
    // "10" would come before "9".
    if (stored->is_number() && ParseDouble(value, want)) {
        const double have = stored->get<double>();
        holds = Holds(op, have, want);
        why = key + " is " + Shown(*stored);
        return true;
    }
    // A stored string is compared without the quotes its JSON form would have; other values are
    // compared by their JSON text, such as true.
    const std::string have = stored->is_string() ? stored->get<std::string>() : Shown(*stored);
    holds = Holds(op, have, value);
    why = key + " is " + Shown(*stored);
    return true;
}

// On a 1080 by 1920 screen, 50 25 becomes (540, 480). Values outside 0 to 100 are not clamped and
// give points off the screen.
glm::vec2 PercentToScreen(double x, double y) {
    return {float(x / 100.0 * engine::Screen::width()), float(y / 100.0 * engine::Screen::height())};
}

// Finds where a pointer would have to land to hit the object: the centre of its rectangle for UI,
// otherwise its position seen through the main camera. `point` may already be written when the
// result is false.
bool ScreenPointOf(const std::string& path, glm::vec2& point, std::string& why) {
    engine::GameObject* g = FindByPath(path);
    if (!g) return why = "no object " + path, false;
    if (!g->ActiveInHierarchy()) return why = path + " is inactive", false;
    if (const auto* rect = g->GetComponent<engine::RectTransform>()) {
        const engine::UiRect r = rect->ScreenRect();
        if (r.Size() == glm::vec2(0.0f)) return why = path + " is not on a canvas", false;
        point = r.Center();
    } else if (!WorldToScreen(g->transform().Position(), point)) {
        return why = path + " is not in view of the main camera", false;
    }
    if (!OnScreen(point)) return why = path + " is off the screen", false;
    return true;
}

// Plays the whole script in one call, for hosts that own their loop; a host driven from outside
// calls Advance itself and then Finish.
bool ScriptRunner::Run(std::string& error) {
    while (Advance()) {
    }
    return Finish(error);
}

// The first call creates the task and starts it; later calls carry on where the last one left off.
// True means there is more to play, and calls after the end just return false.
bool ScriptRunner::Advance() {
    if (!task_) {
        task_.emplace(Play());
        resume_ = task_->handle();
    }
    if (task_->Done()) return false;
    // resume_ is emptied before the coroutine runs, so a handle stored during the run is kept for
    // the next call rather than overwritten.
    std::exchange(resume_, {}).resume();
    return !task_->Done();
}

// Gives the outcome only once the task is done. `error` is left alone when the script passed.
bool ScriptRunner::Finish(std::string& error) const {
    if (!task_ || !task_->Done()) return error = "the script has not finished", false;
    if (task_->Result()) return true;
    error = error_;
    return false;
}

ScriptTask ScriptRunner::Play() {
    for (const ScriptCommand& c : script_.commands) {
        // Lives in this coroutine's frame, so the references that the nested tasks hold to it stay
        // valid while they are suspended.
        std::string why;
        if (const bool ok = co_await Execute(c, why); !ok) {
            error_ = script_.name + ":" + std::to_string(c.line) + ": " + c.verb + ": " + why;
            co_return false;
        }
    }
    co_return true;
}

// The one place where a script moves the game on. The stop signal and the run's limit are tested
// before the frame, so a script never steps past the limit, and every command that takes time can
// be interrupted.
ScriptTask ScriptRunner::Step(std::string& why) {
    if (stop_ && stop_()) {
        why = "stopped by a signal";
        co_return false;
    }
    if (program_.LimitReached()) {
        why = "the run ended (frame or time limit, or quit) before the script did";
        co_return false;
    }
    program_.StepFrame();
    // Suspends after the frame has been stepped; the code after the await runs at the next resume
    // and sees the state that frame left.
    co_await FrameStepped{this};
    co_return true;
}

ScriptTask ScriptRunner::RunFrames(uint64_t frames, std::string& why) {
    for (uint64_t i = 0; i < frames; ++i)
        if (const bool ok = co_await Step(why); !ok) co_return false;
    co_return true;
}

// The end is fixed at the start, and the small slack keeps rounding in the summed time from
// costing an extra frame. With steps of 1/60 s, 0.1 s takes 6 frames; 0 s takes none.
ScriptTask ScriptRunner::RunSeconds(double seconds, std::string& why) {
    const double end = program_.GameSeconds() + seconds;
    while (program_.GameSeconds() + 1e-9 < end)
        if (const bool ok = co_await Step(why); !ok) co_return false;
    co_return true;
}

std::span<const ScriptRunner::Verb> ScriptRunner::Verbs() {
    using R = ScriptRunner;
    // Each entry holds the name, the argument check, the method and a short script that uses the
    // verb. Parse and Execute both find verbs here, so one new entry makes a verb known to both.
    // The table is static, so the returned span and the pointers from FindVerb stay valid.
    static constexpr Verb verbs[] = {
        {"wait", CheckSeconds, &R::DoWait, "wait 0.1"},
        {"frames", CheckFrames, &R::DoFrames, "frames 2"},
        {"press", CheckPoint, &R::DoPress, "press 50 50\nrelease"},
        {"drag", CheckPoint, &R::DoDrag, "press 50 50\ndrag 55 55\nrelease"},
        {"release", CheckNothing, &R::DoRelease, "press 50 50\nrelease"},
        {"tap", CheckPoint, &R::DoTap, "tap 50 50"},
        {"stick", CheckStick, &R::DoStick, "stick 0 1 0.1"},
        {"walkto", CheckWalkTo, &R::DoWalkTo, "walkto @PlayerController 1"},
        {"key", CheckKey, &R::DoKey, "key Space"},
        {"click", CheckPath, &R::DoClick, "click Player"},
        {"screenshot", CheckScreenshot, &R::DoScreenshot, "screenshot shot.png"},
        {"pref", CheckPref, &R::DoPref, "pref ScriptCheck int 3"},
        {"expect", CheckExpect, &R::DoExpect, "expect FirstTimeAppLaunched == 1"},
        {"until", CheckUntil, &R::DoUntil, "until FirstTimeAppLaunched == 1 1"},
        {"expectnear", CheckExpectNear, &R::DoExpectNear, "expectnear 0 0 1000 Player"},
    };
    return verbs;
}

const ScriptRunner::Verb* ScriptRunner::FindVerb(std::string_view name) {
    for (const Verb& v : Verbs())
        if (v.name == name) return &v;
    return nullptr;
}

// A command built by hand never went through the parse, so it is checked here too.
ScriptTask ScriptRunner::Execute(const ScriptCommand& c, std::string& why) {
    const Verb* verb = FindVerb(c.verb);
    // The verbs' methods rely on this check: they index their arguments and ignore the results of
    // their number parsing.
    why = verb ? verb->check(c.args) : "unknown command";
    if (!why.empty()) co_return false;
    co_return co_await (this->*verb->run)(c.args, why);
}

ScriptTask ScriptRunner::DoWait(const Args& a, std::string& why) {
    double s;
    ParseDouble(a[0], s);
    co_return co_await RunSeconds(s, why);
}

ScriptTask ScriptRunner::DoFrames(const Args& a, std::string& why) {
    uint64_t n;
    ParseCount(a[0], n);
    co_return co_await RunFrames(n, why);
}

// Down for one frame, then up.
ScriptTask ScriptRunner::DoKey(const Args& a, std::string& why) {
    const engine::Key key = engine::Input::KeyFromName(a[0]);
    engine::Input::QueueKeyDown(key);
    if (const bool ok = co_await Step(why); !ok) co_return false;
    engine::Input::QueueKeyUp(key);
    co_return co_await Step(why);
}

// Writes to the store directly and steps no frame, so the next command already sees the value.
ScriptTask ScriptRunner::DoPref(const Args& a, std::string&) {
    auto& store = engine::Prefs::Store();
    double d = 0;
    if (a[1] != "string") ParseDouble(a[2], d);
    if (a[1] == "string")
        store.SetString(a[0], a[2]);
    else if (a[1] == "int")
        store.SetInt(a[0], int(d));
    else
        store.SetFloat(a[0], float(d));
    co_return true;
}

// Looks once at the value as it stands now; until is the verb that waits.
ScriptTask ScriptRunner::DoExpect(const Args& a, std::string& why) {
    bool holds = false;
    if (!ComparePref(a[0], a[1], a[2], holds, why)) co_return false;
    if (!holds) why = "expected " + a[0] + " " + a[1] + " " + a[2] + ", but " + why;
    co_return holds;
}

ScriptTask ScriptRunner::DoUntil(const Args& a, std::string& why) {
    // In game seconds, used when the script gives no limit.
    double limit = 60;
    if (a.size() == 4) ParseDouble(a[3], limit);
    const double end = program_.GameSeconds() + limit;
    for (;;) {
        bool holds = false;
        if (!ComparePref(a[0], a[1], a[2], holds, why)) co_return false;
        // Tested before the time limit, so a condition that already holds passes without a frame,
        // and even a limit of 0 gets one comparison.
        if (holds) co_return true;
        if (program_.GameSeconds() + 1e-9 >= end) {
            why = "timed out after " + (a.size() == 4 ? a[3] : std::string("60")) + " s; " + why;
            co_return false;
        }
        if (const bool ok = co_await Step(why); !ok) co_return false;
    }
}

ScriptTask ScriptRunner::DoExpectNear(const Args& a, std::string& why) {
    double x, z, r;
    ParseDouble(a[0], x);
    ParseDouble(a[1], z);
    ParseDouble(a[2], r);
    const std::string name = Joined(a, 3, a.size());
    const engine::GameObject* g = FindByPath(name);
    if (!g) co_return why = "no object " + name, false;
    const glm::vec3 at = g->transform().Position();
    // The height of 0 does not matter, as GroundDistance leaves it out.
    const float d = GroundDistance(at, glm::vec3(float(x), 0.0f, float(z)));
    if (d <= r) co_return true;
    why = fmt::format("{} stands at ({:.2f}, {:.2f}), {:.2f} from ({}, {})", name, at.x, at.z, d, a[0], a[1]);
    co_return false;
}

ScriptTask ScriptRunner::DoWalkTo(const Args& a, std::string& why) {
    double reach = 0.5, last = 0;
    size_t words = a.size();
    // The number is parsed into `last` and not into `reach`, because a failed parse overwrites its
    // output: "Main Camera" would turn the default reach of 0.5 into 0.
    if (words > 1 && ParseDouble(a.back(), last)) reach = last, --words;
    co_return co_await WalkTo(Joined(a, 0, words), float(reach), why);
}

ScriptTask ScriptRunner::DoPress(const Args& a, std::string& why) {
    glm::vec2 p;
    if (!ParsePoint(a, 0, p, why)) co_return false;
    co_return co_await Press(p, why);
}

ScriptTask ScriptRunner::DoDrag(const Args& a, std::string& why) {
    glm::vec2 p;
    if (!ParsePoint(a, 0, p, why)) co_return false;
    co_return co_await DragTo(p, kDragFrames, why);
}

ScriptTask ScriptRunner::DoTap(const Args& a, std::string& why) {
    glm::vec2 p;
    if (!ParsePoint(a, 0, p, why)) co_return false;
    co_return co_await Tap(p, why);
}

ScriptTask ScriptRunner::DoRelease(const Args&, std::string& why) {
    co_return co_await Release(why);
}

ScriptTask ScriptRunner::DoStick(const Args& a, std::string& why) {
    double dx, dy, seconds;
    ParseDouble(a[0], dx);
    ParseDouble(a[1], dy);
    ParseDouble(a[2], seconds);
    co_return co_await Stick(glm::vec2(float(dx), float(dy)), seconds, why);
}

ScriptTask ScriptRunner::DoClick(const Args& a, std::string& why) {
    co_return co_await Click(Joined(a, 0, a.size()), why);
}

ScriptTask ScriptRunner::DoScreenshot(const Args& a, std::string& why) {
    co_return co_await Screenshot(a[0], why);
}

// Queues the press and steps one frame with it. pointerHeld_ and pointer_ record the finger's
// state for DragTo and Release, and a second press is refused because there is only one pointer.
ScriptTask ScriptRunner::Press(glm::vec2 p, std::string& why) {
    if (pointerHeld_) co_return why = "the pointer is already down (release it first)", false;
    engine::Input::QueuePointerDown(kScriptPointer, p, ScriptRunner::PointerKind());
    pointerHeld_ = true;
    pointer_ = p;
    co_return co_await Step(why);
}

ScriptTask ScriptRunner::DragTo(glm::vec2 p, int frames, std::string& why) {
    if (!pointerHeld_) co_return why = "no press to drag (press first)", false;
    // Copied because pointer_ changes in the loop while every step is measured from the starting
    // point.
    const glm::vec2 from = pointer_;
    for (int i = 1; i <= frames; ++i) {
        // From x = 100 to x = 160 in 6 frames the pointer passes 110, 120 and so on, and the last
        // step has a factor of 1 and lands on the target.
        pointer_ = from + (p - from) * (float(i) / float(frames));
        engine::Input::QueuePointerMove(kScriptPointer, pointer_, ScriptRunner::PointerKind());
        if (const bool ok = co_await Step(why); !ok) co_return false;
    }
    co_return true;
}

ScriptTask ScriptRunner::Release(std::string& why) {
    if (!pointerHeld_) co_return why = "the pointer is not down", false;
    engine::Input::QueuePointerUp(kScriptPointer, pointer_, ScriptRunner::PointerKind());
    // Cleared as soon as the release is queued, so the flag is right even if the step that follows
    // fails.
    pointerHeld_ = false;
    co_return co_await Step(why);
}

// Takes two frames, one with the pointer down and one with it up.
ScriptTask ScriptRunner::Tap(glm::vec2 p, std::string& why) {
    if (const bool ok = co_await Press(p, why); !ok) co_return false;
    co_return co_await Release(why);
}

engine::PointerKind ScriptRunner::PointerKind() {
    const engine::RuntimePlatform p = engine::Application::platform();
    const bool phone = p == engine::RuntimePlatform::Android || p == engine::RuntimePlatform::IPhonePlayer;
    return phone ? engine::PointerKind::Touch : engine::PointerKind::Mouse;
}

// Gives the joystick's centre and radius in screen pixels. A Radius of 100 on a rectangle 200 wide
// in the canvas's units and 100 wide on the screen comes out as 50.
bool ScriptRunner::JoystickOnScreen(glm::vec2& centre, float& radius, std::string& why) {
    engine::Joystick* stick = engine::Runtime::Current().ActiveScene().FindObjectOfType<engine::Joystick>();
    const auto* area = stick ? stick->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!area) return why = "no joystick on the screen", false;
    const engine::UiRect r = area->ScreenRect();
    // Both widths must be above 0, as the scale below divides one by the other.
    if (r.Size().x <= 0 || area->Size().x <= 0) return why = "the joystick is not on a canvas", false;
    centre = r.Center();
    // The stick's radius is in the canvas's reference pixels.
    radius = stick->Radius * r.Size().x / area->Size().x;
    return true;
}

ScriptTask ScriptRunner::Stick(glm::vec2 direction, double seconds, std::string& why) {
    glm::vec2 centre;
    float radius;
    if (!JoystickOnScreen(centre, radius, why)) co_return false;
    // All the way out.
    const float len = glm::length(direction);
    // Only the direction counts, not its length, and y is flipped because up on the stick is a
    // smaller y on the screen. With a radius of 50, "3 4" gives (30, -40); "0 0" keeps the pointer
    // at the centre instead of dividing by zero.
    const glm::vec2 offset = len > 0 ? glm::vec2(direction.x, -direction.y) / len * radius : glm::vec2(0.0f);
    if (const bool ok = co_await Press(centre, why); !ok) co_return false;
    if (const bool ok = co_await DragTo(centre + offset, 3, why); !ok) co_return false;
    // The time starts once the stick is fully out, so the frames for the press and the drag come
    // on top of it.
    if (const bool ok = co_await RunSeconds(seconds, why); !ok) co_return false;
    co_return co_await Release(why);
}

// Holds the stick towards the target, re-aimed every frame, as a player's thumb would; the
// joystick's up is the world's +Z.
ScriptTask ScriptRunner::WalkTo(const std::string& name, float reach, std::string& why) {
    const PlayerController* player = PlayerController::Instance();
    if (!player) co_return why = "no player character", false;
    engine::GameObject* target = FindWalkTarget(name, player->transform().Position(), why);
    if (!target) co_return false;
    // Tells later in the loop whether the object still exists, which a plain pointer could not.
    engine::Ref<engine::GameObject> goal(target);
    glm::vec2 centre;
    float radius;
    if (!JoystickOnScreen(centre, radius, why)) co_return false;
    if (const bool ok = co_await Press(centre, why); !ok) co_return false;
    const double start = program_.GameSeconds();
    double lastProgress = start;
    float best = GroundDistance(player->transform().Position(), target->transform().Position());
    // Kept apart from `why`, which the Release after the loop may overwrite with a reason of its
    // own.
    std::string failure;
    for (;;) {
        // Fetched anew each frame, since the character may have gone or been replaced during the
        // last one.
        player = PlayerController::Instance();
        // A felled tree goes while the character walks to it; "the nearest" is then the next one.
        if (player && !goal && name.starts_with('@')) {
            const glm::vec3 at = player->transform().Position();
            if (engine::GameObject* next = FindWalkTarget(name, at, why)) {
                goal = engine::Ref<engine::GameObject>(next);
                // The next target may be farther away than the old one ever was; with the old best
                // the walk would soon count as stuck. `start` is not reset, so the overall time
                // limit covers all targets together.
                best = GroundDistance(at, next->transform().Position());
                lastProgress = program_.GameSeconds();
            }
        }
        // Also reached when the search above found no other object of the type. A target given by
        // path is not looked up again.
        if (!player || !goal) {
            failure = "the player or " + name + " went away";
            break;
        }
        const glm::vec3 to = goal->transform().Position() - player->transform().Position();
        const float distance = glm::length(glm::vec2(to.x, to.z));
        // Being within reach ends the walk before the division by `distance` below, so with a
        // reach above 0 that division never sees 0.
        if (distance <= reach) co_return co_await Release(why);
        const double now = program_.GameSeconds();
        // With a best of 10.0, a distance of 9.95 is no progress yet, but 9.85 is and restarts the
        // stuck timer. Small gains add up, because best stays at 10.0 until the threshold is
        // passed.
        if (distance < best - kWalkProgress) best = distance, lastProgress = now;
        if (now - lastProgress > kStuckSeconds || now - start > kWalkTimeout) {
            failure = fmt::format("cannot reach {}: stuck {:.2f} away, reach {:.2f}", name, distance, reach);
            break;
        }
        // The stick is held at its full radius whatever the distance. A target straight along +Z
        // with a radius of 50 puts the pointer 50 above the centre.
        pointer_ = centre + glm::vec2(to.x, -to.z) / distance * radius;
        engine::Input::QueuePointerMove(kScriptPointer, pointer_, ScriptRunner::PointerKind());
        if (const bool ok = co_await Step(why); !ok) co_return false;
    }
    // The stick is let go on failure too, and the result is ignored because the walk's own reason
    // is the one to report.
    co_await Release(why);
    why = std::move(failure);
    co_return false;
}

// Taps the point where the object is seen instead of calling the object, so the click takes the
// same path as pointer input. The point is worked out once, before the press.
ScriptTask ScriptRunner::Click(const std::string& path, std::string& why) {
    glm::vec2 p;
    if (!ScreenPointOf(path, p, why)) co_return false;
    co_return co_await Tap(p, why);
}

ScriptTask ScriptRunner::Screenshot(const std::string& file, std::string& why) {
    engine::Renderer* renderer = engine::Renderer::Find();
    if (!renderer) co_return why = "needs --offscreen or a window", false;
    // The name check alone is not enough, since --prefs may give the store itself a name ending in
    // .png.
    if (const std::string& store = program_.prefs().Path(); SameFile(file, store))
        co_return why = "refuses to write over the preference store " + store, false;
    // Before the first rendered frame there is no picture to save, so one frame is stepped;
    // otherwise the command takes no game time.
    if (renderer->FramesRendered() == 0) {
        if (const bool ok = co_await Step(why); !ok) co_return false;
    }
    if (!renderer->SaveScreenshot(file)) co_return why = "could not write " + file, false;
    co_return true;
}

}  // namespace app
