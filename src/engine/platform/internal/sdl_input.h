#pragma once

union SDL_Event;

namespace engine {

// Feeds SDL's keyboard, mouse and touch events into Input. The window backend hands every event
// it pumps to HandleEvent; events of other kinds are ignored.
class SdlInput {
public:
    // Returns true when the event was an input event.
    static bool HandleEvent(const SDL_Event& event);
};

}  // namespace engine
