/*
 * Fills the shared TypeRegistry with the engine's own classes, registering three components
 * directly and delegating the rest to one function per area.
 */
#include "engine/engine_types.h"

#include "engine/animation/animation_types.h"
#include "engine/audio/audio_source.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_types.h"
#include "engine/render/camera.h"
#include "engine/render/render_types.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_types.h"

namespace engine {

void RegisterEngineTypes() {
    auto& r = TypeRegistry::Instance();
    // No execution order is passed for these three, so they get 0.
    r.RegisterComponent<Camera>("Camera");
    r.RegisterComponent<Text>("Text");
    r.RegisterComponent<AudioSource>("AudioSource");
    RegisterPhysicsTypes();
    RegisterAnimationTypes();
    RegisterRenderTypes();
    RegisterUiTypes();
}

}  // namespace engine
