#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

class Program;

struct ScriptCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
};

// An input script: one command a line, '#' starts a comment.
struct Script {
    std::string name;
    std::vector<ScriptCommand> commands;

    static std::optional<Script> Parse(const std::string& name, const std::string& text, std::string& error);
    static std::optional<Script> Load(const std::string& path, std::string& error);
};

// Plays a script against a running program, frame by frame.
class ScriptRunner {
public:
    ScriptRunner(Program& program, Script script) : program_(program), script_(std::move(script)) {}

    // True when every command was carried out and every expectation held; otherwise `error`
    // names the script line.
    bool Run(std::string& error);

private:
    bool Execute(const ScriptCommand& c, std::string& why);
    bool RunSeconds(double seconds, std::string& why);
    bool RunFrames(uint64_t frames, std::string& why);
    bool Step(std::string& why);

    Program& program_;
    Script script_;
};

// A preference compared with a value: "KEY OP VALUE". Exposed for tests.
bool ComparePref(const std::string& key, const std::string& op, const std::string& value, bool& holds,
                 std::string& why);

}  // namespace app
