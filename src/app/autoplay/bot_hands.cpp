/*
 * Turns the bot's moves into input. Waits, taps, drags and clicks become script text that one
 * runner parses and plays to the end before the call returns; steering queues pointer events
 * itself, because its direction is decided anew between frames. Both routes leave their reason for
 * failing in the same string.
 */
#include "app/autoplay/bot_hands.h"

#include <optional>

#include <fmt/format.h>

#include "app/program.h"
#include "app/script.h"
#include "engine/platform/input.h"

namespace app {

bool BotHands::Play(const std::string& lines) {
    std::string error;
    std::optional<Script> script = Script::Parse("autoplay", lines, error);
    if (script) {
        ScriptRunner runner(program_, std::move(*script));
        runner.StopWhen(stop_);
        if (runner.Run(error)) return true;
    }
    // Parse and run errors both land here; a later success does not clear them.
    failure_ = error;
    return false;
}

bool BotHands::Steer(const std::function<std::optional<glm::vec2>()>& aim) {
    glm::vec2 centre;
    float radius;
    if (!ScriptRunner::JoystickOnScreen(centre, radius, failure_)) return false;
    const auto step = [&] {
        if (Stopped() || program_.LimitReached()) return failure_ = "the run was stopped", false;
        program_.StepFrame();
        return true;
    };
    engine::Input::QueuePointerDown(ScriptRunner::kPointer, centre, ScriptRunner::PointerKind());
    bool ok = step();
    glm::vec2 at = centre;
    for (std::optional<glm::vec2> a = aim(); ok && a; a = aim()) {
        // Screen y grows downward, so y is flipped: centre (200, 600), radius 50 and aim (0, 1)
        // give (200, 550).
        at = centre + glm::vec2(a->x, -a->y) * radius;
        engine::Input::QueuePointerMove(ScriptRunner::kPointer, at, ScriptRunner::PointerKind());
        ok = step();
    }
    // Queued after a stop too, so each press gets its release.
    engine::Input::QueuePointerUp(ScriptRunner::kPointer, at, ScriptRunner::PointerKind());
    return step() && ok;
}

bool BotHands::Wait(double seconds) {
    return Play(fmt::format("wait {:.3f}", seconds));
}

bool BotHands::Tap(glm::vec2 at) {
    return Play(fmt::format("tap {:.2f} {:.2f}", at.x, at.y));
}

bool BotHands::Drag(glm::vec2 from, glm::vec2 to) {
    // From (50, 90) the thumb first rises to (50, 76), then heads for the target.
    const glm::vec2 out{from.x, from.y - 14.0f};
    return Play(fmt::format("press {:.2f} {:.2f}\ndrag {:.2f} {:.2f}\ndrag {:.2f} {:.2f}\nframes 2\nrelease",
                            from.x, from.y, out.x, out.y, to.x, to.y));
}

bool BotHands::Click(const std::string& path) {
    return Play("click " + path);
}

}  // namespace app
