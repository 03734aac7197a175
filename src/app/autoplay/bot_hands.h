#pragma once

#include <functional>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace app {

class Program;

// The bot's thumb: every move it makes is a few lines of the input-script language, played by the
// script runner into the same input queue real touches go to.
class BotHands {
public:
    BotHands(Program& program, std::function<bool()> stop) : program_(program), stop_(std::move(stop)) {}

    // False, with the runner's reason in Failure(), when a line failed or the run was stopped.
    bool Play(const std::string& lines);
    bool Wait(double seconds);
    // Points are percent of the screen, (0, 0) top-left.
    bool Tap(glm::vec2 at);
    // A press, a drag up out of a panel, a drag onto the target and the release there.
    bool Drag(glm::vec2 from, glm::vec2 to);
    bool Click(const std::string& path);
    // Holds the joystick down and pushes it, frame after frame, the way `aim` says (x right, y up
    // the screen, length 1) until it answers nothing; then lifts the thumb. False when there was
    // no joystick or the run stopped.
    bool Steer(const std::function<std::optional<glm::vec2>()>& aim);

    const std::string& Failure() const { return failure_; }
    Program& program() { return program_; }
    bool Stopped() const { return stop_ && stop_(); }

private:
    Program& program_;
    std::function<bool()> stop_;
    std::string failure_;
};

}  // namespace app
