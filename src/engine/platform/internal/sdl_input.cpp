/*
 * Translates SDL's mouse, finger and key events into Input's queue calls, converting positions to
 * drawable pixels on the way. HandleEvent offers an event to the three handlers in turn until one
 * recognises its kind. A handler returns true for its kind even when it queues nothing, so true
 * means "was input", not "had an effect". Nothing is stored here; the queued events take effect at
 * Input's next BeginFrame.
 */
#include "engine/platform/internal/sdl_input.h"

#include <SDL.h>

#include "engine/platform/input.h"
#include "engine/platform/screen.h"

namespace engine {
namespace {

// Every mouse event carries this one id. It cannot be mixed up with a finger's, since Input looks
// up ids only for events of the Touch kind.
constexpr int64_t kMouseId = -1;

// SDL reports mouse coordinates in window points; the game works in drawable pixels.
glm::vec2 MouseToScreen(Uint32 windowId, int x, int y) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    int w = 0, h = 0;
    if (window) SDL_GetWindowSize(window, &w, &h);
    // Without a usable window size the coordinates pass through unscaled, which also avoids
    // dividing by zero. Otherwise, in a window 800 points wide with a 1600-pixel drawable, x = 100
    // becomes 200.
    if (w <= 0 || h <= 0) return {float(x), float(y)};
    return {float(x) * float(Screen::width()) / float(w), float(y) * float(Screen::height()) / float(h)};
}

// SDL gives finger positions as fractions of the window, so 0.5 on a screen 1080 pixels wide
// becomes 540.
glm::vec2 TouchToScreen(float nx, float ny) {
    return {nx * float(Screen::width()), ny * float(Screen::height())};
}

Key KeyFromSdl(SDL_Keycode code) {
    switch (code) {
        case SDLK_t:
            return Key::T;
        case SDLK_k:
            return Key::K;
        case SDLK_l:
            return Key::L;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Escape;  // the phone's back button
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_a:
            return Key::A;
        case SDLK_d:
            return Key::D;
        case SDLK_s:
            return Key::S;
        case SDLK_w:
            return Key::W;
        case SDLK_y:
            return Key::Y;
        default:
            return Key::None;
    }
}

bool HandleMouse(const SDL_Event& e) {
    // SDL mirrors touches as mouse events; the touch path already drives the pointer.
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Mirrored touches and buttons other than the left one are consumed without being
            // queued; queuing a mirrored press would drive the pointer twice for one finger.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            const glm::vec2 p = MouseToScreen(e.button.windowID, e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                Input::QueuePointerDown(kMouseId, p, PointerKind::Mouse);
            else
                Input::QueuePointerUp(kMouseId, p, PointerKind::Mouse);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Input::QueuePointerMove(kMouseId, MouseToScreen(e.motion.windowID, e.motion.x, e.motion.y),
                                        PointerKind::Mouse);
            return true;
        default:
            return false;
    }
}

bool HandleTouch(const SDL_Event& e) {
    if (e.type != SDL_FINGERDOWN && e.type != SDL_FINGERMOTION && e.type != SDL_FINGERUP) return false;
    // And the other way round: touches SDL makes up from the mouse are not fingers.
    if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
    const glm::vec2 p = TouchToScreen(e.tfinger.x, e.tfinger.y);
    const int64_t id = int64_t(e.tfinger.fingerId);
    if (e.type == SDL_FINGERDOWN) Input::QueuePointerDown(id, p, PointerKind::Touch);
    if (e.type == SDL_FINGERMOTION) Input::QueuePointerMove(id, p, PointerKind::Touch);
    if (e.type == SDL_FINGERUP) Input::QueuePointerUp(id, p, PointerKind::Touch);
    return true;
}

bool HandleKey(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return false;
    // SDL repeats the key-down event while a key is held. Repeats are no new press, so they are
    // consumed here.
    if (e.key.repeat) return true;
    const Key key = KeyFromSdl(e.key.keysym.sym);
    // Keys the game has no name for still count as input events, but nothing is queued.
    if (key == Key::None) return true;
    if (e.type == SDL_KEYDOWN)
        Input::QueueKeyDown(key);
    else
        Input::QueueKeyUp(key);
    return true;
}

}  // namespace

bool SdlInput::HandleEvent(const SDL_Event& event) {
    // The handlers recognise separate event types, so at most one of them acts on an event.
    return HandleMouse(event) || HandleTouch(event) || HandleKey(event);
}

}  // namespace engine
