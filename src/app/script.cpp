#include "app/script.h"

#include <cmath>
#include <filesystem>
#include <fstream>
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

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool ParseDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

// Whole numbers up to 2^53, beyond which a double no longer holds every integer (and the cast to a
// count would be undefined).
bool ParseCount(const std::string& s, uint64_t& out) {
    double d;
    if (!ParseDouble(s, d) || d < 0 || d != std::floor(d) || d > 9007199254740992.0) return false;
    out = uint64_t(d);
    return true;
}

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
constexpr int64_t kScriptPointer = 1;
constexpr int kDragFrames = 6;

engine::PointerKind ScriptPointerKind() {
    const engine::RuntimePlatform p = engine::Application::platform();
    const bool phone = p == engine::RuntimePlatform::Android || p == engine::RuntimePlatform::IPhonePlayer;
    return phone ? engine::PointerKind::Touch : engine::PointerKind::Mouse;
}

bool ParsePoint(const std::vector<std::string>& a, size_t at, glm::vec2& out, std::string& why) {
    double x, y;
    if (!ParseDouble(a[at], x) || !ParseDouble(a[at + 1], y))
        return why = "needs X Y in percent of the screen", false;
    out = app::PercentToScreen(x, y);
    return true;
}

engine::GameObject* FindByPath(const std::string& path) {
    engine::Runtime& rt = engine::Runtime::Current();
    for (engine::Scene* scene : {&rt.ActiveScene(), &rt.PersistentScene()})
        if (engine::GameObject* g = scene->Find(path)) return g;
    return nullptr;
}

bool WorldToScreen(const glm::vec3& world, glm::vec2& out) {
    const engine::Camera* cam = engine::Camera::Main();
    if (!cam) return false;
    const glm::vec4 view = cam->View() * glm::vec4(world, 1.0f);
    // In front of the near plane, whatever the projection (GL views look down -Z).
    if (-view.z < cam->NearClip) return false;
    const glm::vec4 clip = cam->Projection() * view;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    out = {(ndc.x + 1.0f) * 0.5f * float(engine::Screen::width()),
           (1.0f - ndc.y) * 0.5f * float(engine::Screen::height())};
    return true;
}

// Walking gives up when the character has not come this much closer for kStuckSeconds.
constexpr float kWalkProgress = 0.1f;
constexpr double kStuckSeconds = 2.0;
constexpr double kWalkTimeout = 60.0;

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
    for (engine::GameObject* root : engine::Runtime::Current().ActiveScene().Roots())
        root->VisitSubtree(false, [&](const engine::GameObject& g) {
            for (const auto& c : g.Components()) {
                if (c->TypeName() != type || !c->Enabled()) continue;
                const float d = GroundDistance(g.transform().Position(), from);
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

// What a command needs to be carried out at all, checked for the whole script before its first
// frame, so a typo on line 90 fails at once rather than after minutes of play. Empty when sound.
std::string Check(const ScriptCommand& c) {
    const auto& a = c.args;
    const std::string& v = c.verb;
    const auto args = [&](size_t lo, size_t hi) { return a.size() >= lo && a.size() <= hi; };
    if (v == "wait" || v == "frames" || v == "key" || v == "screenshot") {
        if (!args(1, 1)) return "wrong number of arguments";
        uint64_t n;
        if (v == "wait" && !NonNegative(a[0])) return "needs seconds";
        if (v == "frames" && !ParseCount(a[0], n)) return "needs a whole number of frames";
        if (v == "key" && engine::Input::KeyFromName(a[0]) == engine::Key::None) return "unknown key " + a[0];
        return {};
    }
    if (v == "press" || v == "drag" || v == "tap")
        return !args(2, 2)        ? "wrong number of arguments"
               : Numbers(a, 0, 2) ? ""
                                  : "needs X Y in percent of the screen";
    if (v == "release") return args(0, 0) ? "" : "wrong number of arguments";
    if (v == "stick")
        return !args(3, 3)                             ? "wrong number of arguments"
               : Numbers(a, 0, 2) && NonNegative(a[2]) ? ""
                                                       : "needs DX DY SECONDS";
    // Object paths may hold spaces.
    if (v == "walkto" || v == "click") return args(1, SIZE_MAX) ? "" : "wrong number of arguments";
    if (v == "expectnear")
        return !args(4, SIZE_MAX)                      ? "wrong number of arguments"
               : Numbers(a, 0, 2) && NonNegative(a[2]) ? ""
                                                       : "needs X Z R NAME";
    if (v == "pref") {
        if (!args(3, 3)) return "wrong number of arguments";
        if (a[1] != "int" && a[1] != "float" && a[1] != "string") return "type must be int, float or string";
        return a[1] == "string" || Numbers(a, 2, 3) ? "" : "needs a number";
    }
    if (v == "expect" || v == "until") {
        if (!args(3, v == "until" ? 4 : 3)) return "wrong number of arguments";
        if (!ValidOp(a[1])) return "unknown comparison " + a[1];
        return a.size() < 4 || NonNegative(a[3]) ? "" : "needs seconds";
    }
    return "unknown command";
}

}  // namespace

std::optional<Script> Script::Parse(const std::string& name, const std::string& text, std::string& error) {
    Script s;
    s.name = name;
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::vector<std::string> words = Split(line);
        if (words.empty()) continue;
        ScriptCommand c;
        c.line = lineNo;
        c.verb = words[0];
        c.args.assign(words.begin() + 1, words.end());
        if (const std::string why = Check(c); !why.empty()) {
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
    if (!std::filesystem::is_regular_file(path, ec) || !f) {
        error = "cannot read script " + path;
        return std::nullopt;
    }
    std::stringstream buf;
    buf << f.rdbuf();
    return Parse(path, buf.str(), error);
}

bool ComparePref(const std::string& key, const std::string& op, const std::string& value, bool& holds,
                 std::string& why) {
    if (!ValidOp(op)) {
        why = "unknown comparison " + op;
        return false;
    }
    const std::optional<nlohmann::json> stored = engine::Prefs::Store().Find(key);
    if (!stored) {
        holds = false;
        why = key + " is not stored";
        return true;
    }
    double want;
    if (stored->is_number() && ParseDouble(value, want)) {
        const double have = stored->get<double>();
        holds = Holds(op, have, want);
        why = key + " is " + Shown(*stored);
        return true;
    }
    const std::string have = stored->is_string() ? stored->get<std::string>() : Shown(*stored);
    holds = Holds(op, have, value);
    why = key + " is " + Shown(*stored);
    return true;
}

glm::vec2 PercentToScreen(double x, double y) {
    return {float(x / 100.0 * engine::Screen::width()), float(y / 100.0 * engine::Screen::height())};
}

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

bool ScriptRunner::Run(std::string& error) {
    while (Advance()) {
    }
    return Finish(error);
}

bool ScriptRunner::Advance() {
    if (!task_) {
        task_.emplace(Play());
        resume_ = task_->handle();
    }
    if (task_->Done()) return false;
    std::exchange(resume_, {}).resume();
    return !task_->Done();
}

bool ScriptRunner::Finish(std::string& error) const {
    if (!task_ || !task_->Done()) return error = "the script has not finished", false;
    if (task_->Result()) return true;
    error = error_;
    return false;
}

ScriptTask ScriptRunner::Play() {
    for (const ScriptCommand& c : script_.commands) {
        std::string why;
        if (const bool ok = co_await Execute(c, why); !ok) {
            error_ = script_.name + ":" + std::to_string(c.line) + ": " + c.verb + ": " + why;
            co_return false;
        }
    }
    co_return true;
}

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
    co_await FrameStepped{this};
    co_return true;
}

ScriptTask ScriptRunner::RunFrames(uint64_t frames, std::string& why) {
    for (uint64_t i = 0; i < frames; ++i)
        if (const bool ok = co_await Step(why); !ok) co_return false;
    co_return true;
}

ScriptTask ScriptRunner::RunSeconds(double seconds, std::string& why) {
    const double end = program_.GameSeconds() + seconds;
    while (program_.GameSeconds() + 1e-9 < end)
        if (const bool ok = co_await Step(why); !ok) co_return false;
    co_return true;
}

ScriptTask ScriptRunner::Execute(const ScriptCommand& c, std::string& why) {
    const auto& a = c.args;
    auto need = [&](size_t lo, size_t hi) {
        if (a.size() >= lo && a.size() <= hi) return true;
        why = "wrong number of arguments";
        return false;
    };
    if (c.verb == "wait") {
        double s;
        if (!need(1, 1)) co_return false;
        if (!ParseDouble(a[0], s) || s < 0) co_return why = "needs seconds", false;
        co_return co_await RunSeconds(s, why);
    }
    if (c.verb == "frames") {
        uint64_t n;
        if (!need(1, 1)) co_return false;
        if (!ParseCount(a[0], n)) co_return why = "needs a whole number of frames", false;
        co_return co_await RunFrames(n, why);
    }
    if (c.verb == "key") {
        if (!need(1, 1)) co_return false;
        const engine::Key key = engine::Input::KeyFromName(a[0]);
        if (key == engine::Key::None) co_return why = "unknown key " + a[0], false;
        // Down for one frame, then up.
        engine::Input::QueueKeyDown(key);
        if (const bool ok = co_await Step(why); !ok) co_return false;
        engine::Input::QueueKeyUp(key);
        co_return co_await Step(why);
    }
    if (c.verb == "pref") {
        if (!need(3, 3)) co_return false;
        auto& store = engine::Prefs::Store();
        double d;
        if (a[1] == "int") {
            if (!ParseDouble(a[2], d) || d != std::floor(d) || d < INT32_MIN || d > INT32_MAX)
                co_return why = "needs a 32-bit integer", false;
            store.SetInt(a[0], int(d));
        } else if (a[1] == "float") {
            if (!ParseDouble(a[2], d)) co_return why = "needs a number", false;
            store.SetFloat(a[0], float(d));
        } else if (a[1] == "string") {
            store.SetString(a[0], a[2]);
        } else {
            co_return why = "type must be int, float or string", false;
        }
        co_return true;
    }
    if (c.verb == "expect") {
        bool holds = false;
        if (!need(3, 3) || !ComparePref(a[0], a[1], a[2], holds, why)) co_return false;
        if (!holds) why = "expected " + a[0] + " " + a[1] + " " + a[2] + ", but " + why;
        co_return holds;
    }
    if (c.verb == "until") {
        if (!need(3, 4)) co_return false;
        co_return co_await Until(a, why);
    }
    if (c.verb == "expectnear") {
        // Numbers first: the object's path may hold spaces.
        double x, z, r;
        if (a.size() < 4) co_return why = "wrong number of arguments", false;
        if (!ParseDouble(a[0], x) || !ParseDouble(a[1], z) || !ParseDouble(a[2], r) || r < 0)
            co_return why = "needs X Z R NAME", false;
        std::string name = a[3];
        for (size_t i = 4; i < a.size(); ++i) name += " " + a[i];
        const engine::GameObject* g = FindByPath(name);
        if (!g) co_return why = "no object " + name, false;
        const glm::vec3 at = g->transform().Position();
        const float d = GroundDistance(at, glm::vec3(float(x), 0.0f, float(z)));
        if (d <= r) co_return true;
        why = fmt::format("{} stands at ({:.2f}, {:.2f}), {:.2f} from ({}, {})", name, at.x, at.z, d, a[0],
                          a[1]);
        co_return false;
    }
    if (c.verb == "walkto") {
        // Object names may hold spaces; a trailing number is the reach.
        double reach = 0.5, last = 0;
        if (a.empty()) co_return why = "wrong number of arguments", false;
        size_t words = a.size();
        if (words > 1 && ParseDouble(a.back(), last)) reach = last, --words;
        if (reach <= 0) co_return why = "needs a reach in world units above 0", false;
        std::string name = a[0];
        for (size_t i = 1; i < words; ++i) name += " " + a[i];
        co_return co_await WalkTo(name, float(reach), why);
    }
    co_return co_await ExecutePointer(c, why);
}

ScriptTask ScriptRunner::Until(const std::vector<std::string>& a, std::string& why) {
    double limit = 60;
    if (a.size() == 4 && (!ParseDouble(a[3], limit) || limit < 0)) co_return why = "needs seconds", false;
    const double end = program_.GameSeconds() + limit;
    for (;;) {
        bool holds = false;
        if (!ComparePref(a[0], a[1], a[2], holds, why)) co_return false;
        if (holds) co_return true;
        if (program_.GameSeconds() + 1e-9 >= end) {
            why = "timed out after " + (a.size() == 4 ? a[3] : std::string("60")) + " s; " + why;
            co_return false;
        }
        if (const bool ok = co_await Step(why); !ok) co_return false;
    }
}

ScriptTask ScriptRunner::ExecutePointer(const ScriptCommand& c, std::string& why) {
    const auto& a = c.args;
    auto need = [&](size_t n) {
        if (a.size() == n) return true;
        why = "wrong number of arguments";
        return false;
    };
    glm::vec2 p;
    const bool pointed = (c.verb == "press" || c.verb == "drag" || c.verb == "tap");
    if (pointed && (!need(2) || !ParsePoint(a, 0, p, why))) co_return false;
    if (c.verb == "press") co_return co_await Press(p, why);
    if (c.verb == "drag") co_return co_await DragTo(p, kDragFrames, why);
    if (c.verb == "tap") co_return co_await Tap(p, why);
    if (c.verb == "release") {
        if (!need(0)) co_return false;
        co_return co_await Release(why);
    }
    if (c.verb == "stick") {
        double dx, dy, seconds;
        if (!need(3)) co_return false;
        if (!ParseDouble(a[0], dx) || !ParseDouble(a[1], dy) || !ParseDouble(a[2], seconds) || seconds < 0)
            co_return why = "needs DX DY SECONDS", false;
        co_return co_await Stick(glm::vec2(float(dx), float(dy)), seconds, why);
    }
    if (c.verb == "click") {
        // Object names may hold spaces.
        if (a.empty()) co_return why = "wrong number of arguments", false;
        std::string path = a[0];
        for (size_t i = 1; i < a.size(); ++i) path += " " + a[i];
        co_return co_await Click(path, why);
    }
    if (c.verb == "screenshot") {
        if (!need(1)) co_return false;
        co_return co_await Screenshot(a[0], why);
    }
    why = "unknown command";
    co_return false;
}

ScriptTask ScriptRunner::Press(glm::vec2 p, std::string& why) {
    if (pointerHeld_) co_return why = "the pointer is already down (release it first)", false;
    engine::Input::QueuePointerDown(kScriptPointer, p, ScriptPointerKind());
    pointerHeld_ = true;
    pointer_ = p;
    co_return co_await Step(why);
}

ScriptTask ScriptRunner::DragTo(glm::vec2 p, int frames, std::string& why) {
    if (!pointerHeld_) co_return why = "no press to drag (press first)", false;
    const glm::vec2 from = pointer_;
    for (int i = 1; i <= frames; ++i) {
        pointer_ = from + (p - from) * (float(i) / float(frames));
        engine::Input::QueuePointerMove(kScriptPointer, pointer_, ScriptPointerKind());
        if (const bool ok = co_await Step(why); !ok) co_return false;
    }
    co_return true;
}

ScriptTask ScriptRunner::Release(std::string& why) {
    if (!pointerHeld_) co_return why = "the pointer is not down", false;
    engine::Input::QueuePointerUp(kScriptPointer, pointer_, ScriptPointerKind());
    pointerHeld_ = false;
    co_return co_await Step(why);
}

ScriptTask ScriptRunner::Tap(glm::vec2 p, std::string& why) {
    if (const bool ok = co_await Press(p, why); !ok) co_return false;
    co_return co_await Release(why);
}

bool ScriptRunner::JoystickOnScreen(glm::vec2& centre, float& radius, std::string& why) {
    engine::Joystick* stick = engine::Runtime::Current().ActiveScene().FindObjectOfType<engine::Joystick>();
    const auto* area = stick ? stick->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!area) return why = "no joystick on the screen", false;
    const engine::UiRect r = area->ScreenRect();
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
    const glm::vec2 offset = len > 0 ? glm::vec2(direction.x, -direction.y) / len * radius : glm::vec2(0.0f);
    if (const bool ok = co_await Press(centre, why); !ok) co_return false;
    if (const bool ok = co_await DragTo(centre + offset, 3, why); !ok) co_return false;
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
    engine::Ref<engine::GameObject> goal(target);
    glm::vec2 centre;
    float radius;
    if (!JoystickOnScreen(centre, radius, why)) co_return false;
    if (const bool ok = co_await Press(centre, why); !ok) co_return false;
    const double start = program_.GameSeconds();
    double lastProgress = start;
    float best = GroundDistance(player->transform().Position(), target->transform().Position());
    std::string failure;
    for (;;) {
        player = PlayerController::Instance();
        // A felled tree goes while the character walks to it; "the nearest" is then the next one.
        if (player && !goal && name.starts_with('@')) {
            const glm::vec3 at = player->transform().Position();
            if (engine::GameObject* next = FindWalkTarget(name, at, why)) {
                goal = engine::Ref<engine::GameObject>(next);
                best = GroundDistance(at, next->transform().Position());
                lastProgress = program_.GameSeconds();
            }
        }
        if (!player || !goal) {
            failure = "the player or " + name + " went away";
            break;
        }
        const glm::vec3 to = goal->transform().Position() - player->transform().Position();
        const float distance = glm::length(glm::vec2(to.x, to.z));
        if (distance <= reach) co_return co_await Release(why);
        const double now = program_.GameSeconds();
        if (distance < best - kWalkProgress) best = distance, lastProgress = now;
        if (now - lastProgress > kStuckSeconds || now - start > kWalkTimeout) {
            failure = fmt::format("cannot reach {}: stuck {:.2f} away, reach {:.2f}", name, distance, reach);
            break;
        }
        pointer_ = centre + glm::vec2(to.x, -to.z) / distance * radius;
        engine::Input::QueuePointerMove(kScriptPointer, pointer_, ScriptPointerKind());
        if (const bool ok = co_await Step(why); !ok) co_return false;
    }
    co_await Release(why);
    why = std::move(failure);
    co_return false;
}

ScriptTask ScriptRunner::Click(const std::string& path, std::string& why) {
    glm::vec2 p;
    if (!ScreenPointOf(path, p, why)) co_return false;
    co_return co_await Tap(p, why);
}

ScriptTask ScriptRunner::Screenshot(const std::string& file, std::string& why) {
    engine::Renderer* renderer = engine::Renderer::Find();
    if (!renderer) co_return why = "needs --offscreen or a window", false;
    if (renderer->FramesRendered() == 0) {
        if (const bool ok = co_await Step(why); !ok) co_return false;
    }
    if (!renderer->SaveScreenshot(file)) co_return why = "could not write " + file, false;
    co_return true;
}

}  // namespace app
