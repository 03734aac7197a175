#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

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
    // Asked before every frame; when it answers true the script stops there and fails.
    void StopWhen(std::function<bool()> stop) { stop_ = std::move(stop); }

private:
    bool Execute(const ScriptCommand& c, std::string& why);
    bool RunSeconds(double seconds, std::string& why);
    bool RunFrames(uint64_t frames, std::string& why);
    bool Step(std::string& why);

    // Pointer commands; positions are screen pixels.
    bool ExecutePointer(const ScriptCommand& c, std::string& why);
    bool Press(glm::vec2 p, std::string& why);
    bool DragTo(glm::vec2 p, int frames, std::string& why);
    bool Release(std::string& why);
    bool Tap(glm::vec2 p, std::string& why);
    bool Stick(glm::vec2 direction, double seconds, std::string& why);
    bool WalkTo(const std::string& name, float reach, std::string& why);
    // The joystick's centre on the screen and how far its knob goes, in screen pixels.
    static bool JoystickOnScreen(glm::vec2& centre, float& radius, std::string& why);
    bool Click(const std::string& path, std::string& why);
    bool Screenshot(const std::string& file, std::string& why);

    Program& program_;
    Script script_;
    std::function<bool()> stop_;
    bool pointerHeld_ = false;
    glm::vec2 pointer_{0.0f};
};

// A preference compared with a value: "KEY OP VALUE". Exposed for tests.
bool ComparePref(const std::string& key, const std::string& op, const std::string& value, bool& holds,
                 std::string& why);

// Percent of the screen, (0, 0) top-left, as screen pixels. Exposed for tests.
glm::vec2 PercentToScreen(double x, double y);
// Where a click on the object at `path` lands: the centre of a UI element's rectangle, or a world
// object's position through the main camera. False (with `why`) when it has no place on screen.
bool ScreenPointOf(const std::string& path, glm::vec2& point, std::string& why);

}  // namespace app
