#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "app/script_task.h"
#include "engine/platform/input.h"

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
    using Args = std::vector<std::string>;
    // One command of the script language: the checker and the runner both read this table, so a
    // command exists for both or for neither.
    struct Verb {
        std::string_view name;
        // The shape of its arguments, checked for the whole script before its first frame:
        // empty when sound, else why not.
        std::string (*check)(const Args& args);
        // Carries out a command whose arguments passed the check.
        ScriptTask (ScriptRunner::*run)(const Args& args, std::string& why);
        // A sound line of it that runs in a headless game.
        std::string_view example;
    };
    static std::span<const Verb> Verbs();
    // The joystick's centre on the screen and how far its knob goes, in screen pixels.
    static bool JoystickOnScreen(glm::vec2& centre, float& radius, std::string& why);
    // The pointer scripts press with, and its kind on this platform.
    static constexpr int64_t kPointer = 1;
    static engine::PointerKind PointerKind();
    static const Verb* FindVerb(std::string_view name);

    ScriptRunner(Program& program, Script script) : program_(program), script_(std::move(script)) {}

    // True when every command was carried out and every expectation held; otherwise `error`
    // names the script line.
    bool Run(std::string& error);
    // Asked before every frame; when it answers true the script stops there and fails.
    void StopWhen(std::function<bool()> stop) { stop_ = std::move(stop); }

    // For hosts that own the frame loop: carries the script on until it has stepped one frame or
    // ended; false once it has ended, and then Finish tells how.
    bool Advance();
    bool Finish(std::string& error) const;

private:
    // Resumed by the next Advance: the innermost command waiting for its frame.
    struct FrameStepped {
        ScriptRunner* runner;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) noexcept { runner->resume_ = h; }
        void await_resume() const noexcept {}
    };

    ScriptTask Play();
    ScriptTask Execute(const ScriptCommand& c, std::string& why);
    ScriptTask RunSeconds(double seconds, std::string& why);
    ScriptTask RunFrames(uint64_t frames, std::string& why);
    ScriptTask Step(std::string& why);

    // The commands of the table, one each.
    ScriptTask DoWait(const Args& a, std::string& why);
    ScriptTask DoFrames(const Args& a, std::string& why);
    ScriptTask DoKey(const Args& a, std::string& why);
    ScriptTask DoPref(const Args& a, std::string& why);
    ScriptTask DoExpect(const Args& a, std::string& why);
    ScriptTask DoUntil(const Args& a, std::string& why);
    ScriptTask DoExpectNear(const Args& a, std::string& why);
    ScriptTask DoWalkTo(const Args& a, std::string& why);
    ScriptTask DoPress(const Args& a, std::string& why);
    ScriptTask DoDrag(const Args& a, std::string& why);
    ScriptTask DoTap(const Args& a, std::string& why);
    ScriptTask DoRelease(const Args& a, std::string& why);
    ScriptTask DoStick(const Args& a, std::string& why);
    ScriptTask DoClick(const Args& a, std::string& why);
    ScriptTask DoScreenshot(const Args& a, std::string& why);

    // Pointer commands; positions are screen pixels.
    ScriptTask Press(glm::vec2 p, std::string& why);
    ScriptTask DragTo(glm::vec2 p, int frames, std::string& why);
    ScriptTask Release(std::string& why);
    ScriptTask Tap(glm::vec2 p, std::string& why);
    ScriptTask Stick(glm::vec2 direction, double seconds, std::string& why);
    ScriptTask WalkTo(const std::string& name, float reach, std::string& why);
    ScriptTask Click(const std::string& path, std::string& why);
    ScriptTask Screenshot(const std::string& file, std::string& why);

    Program& program_;
    Script script_;
    std::function<bool()> stop_;
    bool pointerHeld_ = false;
    glm::vec2 pointer_{0.0f};
    std::optional<ScriptTask> task_;
    std::coroutine_handle<> resume_;
    std::string error_;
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
