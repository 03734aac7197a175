/*
 * Forwards two frame hooks to static Input and Screen calls and keeps no state itself.
 */
#include "engine/platform/platform_system.h"

#include "engine/platform/input.h"
#include "engine/platform/screen.h"

namespace engine {

void PlatformSystem::BeforeStart() {
    Input::BeginFrame();
}
void PlatformSystem::EndOfFrame() {
    Screen::ApplyPendingResolution();
}

}  // namespace engine
