#include "app/script.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/program.h"
#include "engine/platform/input.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"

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

bool ParseCount(const std::string& s, uint64_t& out) {
    double d;
    if (!ParseDouble(s, d) || d < 0 || d != std::floor(d)) return false;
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

bool ValidOp(const std::string& op) {
    return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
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
        s.commands.push_back(std::move(c));
    }
    return s;
}

std::optional<Script> Script::Load(const std::string& path, std::string& error) {
    std::ifstream f(path);
    if (!f) {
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
        why = key + " is " + stored->dump();
        return true;
    }
    const std::string have = stored->is_string() ? stored->get<std::string>() : stored->dump();
    holds = Holds(op, have, value);
    why = key + " is " + stored->dump();
    return true;
}

bool ScriptRunner::Run(std::string& error) {
    for (const ScriptCommand& c : script_.commands) {
        std::string why;
        if (!Execute(c, why)) {
            error = script_.name + ":" + std::to_string(c.line) + ": " + c.verb + ": " + why;
            return false;
        }
    }
    return true;
}

bool ScriptRunner::Step(std::string& why) {
    if (program_.LimitReached()) {
        why = "the run ended (frame or time limit, or quit) before the script did";
        return false;
    }
    program_.StepFrame();
    return true;
}

bool ScriptRunner::RunFrames(uint64_t frames, std::string& why) {
    for (uint64_t i = 0; i < frames; ++i)
        if (!Step(why)) return false;
    return true;
}

bool ScriptRunner::RunSeconds(double seconds, std::string& why) {
    const double end = program_.GameSeconds() + seconds;
    while (program_.GameSeconds() + 1e-9 < end)
        if (!Step(why)) return false;
    return true;
}

bool ScriptRunner::Execute(const ScriptCommand& c, std::string& why) {
    const auto& a = c.args;
    auto need = [&](size_t lo, size_t hi) {
        if (a.size() >= lo && a.size() <= hi) return true;
        why = "wrong number of arguments";
        return false;
    };
    if (c.verb == "wait") {
        double s;
        if (!need(1, 1)) return false;
        if (!ParseDouble(a[0], s) || s < 0) return why = "needs seconds", false;
        return RunSeconds(s, why);
    }
    if (c.verb == "frames") {
        uint64_t n;
        if (!need(1, 1)) return false;
        if (!ParseCount(a[0], n)) return why = "needs a whole number of frames", false;
        return RunFrames(n, why);
    }
    if (c.verb == "key") {
        if (!need(1, 1)) return false;
        const engine::Key key = engine::Input::KeyFromName(a[0]);
        if (key == engine::Key::None) return why = "unknown key " + a[0], false;
        // Down for one frame, then up.
        engine::Input::QueueKeyDown(key);
        if (!Step(why)) return false;
        engine::Input::QueueKeyUp(key);
        return Step(why);
    }
    if (c.verb == "pref") {
        if (!need(3, 3)) return false;
        auto& store = engine::Prefs::Store();
        double d;
        if (a[1] == "int") {
            if (!ParseDouble(a[2], d) || d != std::floor(d) || d < INT32_MIN || d > INT32_MAX)
                return why = "needs a 32-bit integer", false;
            store.SetInt(a[0], int(d));
        } else if (a[1] == "float") {
            if (!ParseDouble(a[2], d)) return why = "needs a number", false;
            store.SetFloat(a[0], float(d));
        } else if (a[1] == "string") {
            store.SetString(a[0], a[2]);
        } else {
            return why = "type must be int, float or string", false;
        }
        return true;
    }
    if (c.verb == "expect") {
        bool holds = false;
        if (!need(3, 3) || !ComparePref(a[0], a[1], a[2], holds, why)) return false;
        if (!holds) why = "expected " + a[0] + " " + a[1] + " " + a[2] + ", but " + why;
        return holds;
    }
    if (c.verb == "until") {
        if (!need(3, 4)) return false;
        double limit = 60;
        if (a.size() == 4 && (!ParseDouble(a[3], limit) || limit < 0)) return why = "needs seconds", false;
        const double end = program_.GameSeconds() + limit;
        for (;;) {
            bool holds = false;
            if (!ComparePref(a[0], a[1], a[2], holds, why)) return false;
            if (holds) return true;
            if (program_.GameSeconds() + 1e-9 >= end) {
                why = "timed out after " + (a.size() == 4 ? a[3] : std::string("60")) + " s; " + why;
                return false;
            }
            if (!Step(why)) return false;
        }
    }
    static const char* later[] = {"press", "drag",   "release", "tap",
                                  "stick", "walkto", "click",   "screenshot"};
    for (const char* v : later)
        if (c.verb == v) return why = "not available in this build yet", false;
    why = "unknown command";
    return false;
}

}  // namespace app
