#include "engine/engine_types.h"

#include "engine/animation/animation_types.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_types.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"

namespace engine {

void RegisterEngineTypes() {
    auto& r = TypeRegistry::Instance();
    r.RegisterComponent<Camera>("Camera");
    r.RegisterComponent<Text>("Text");
    RegisterPhysicsTypes();
    RegisterAnimationTypes();
}

}  // namespace engine
