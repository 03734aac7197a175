/*
 * Links the type names written in content to the classes of the renderer, through the one shared
 * registry.
 */
#include "engine/render/render_types.h"

#include "engine/core/type_registry.h"
#include "engine/render/circle_renderer.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/virtual_camera.h"

namespace engine {

// Material is registered as an asset, the others as components. The strings are what content
// refers to, so renaming a class must leave its string alone.
void RegisterRenderTypes() {
    auto& r = TypeRegistry::Instance();
    r.RegisterAsset<Material>("Material");
    r.RegisterComponent<MeshRenderer>("MeshRenderer");
    r.RegisterComponent<Light>("Light");
    r.RegisterComponent<RenderSettings>("RenderSettings");
    r.RegisterComponent<VirtualCamera>("VirtualCamera");
    r.RegisterComponent<ParticleSystem>("ParticleSystem");
    r.RegisterComponent<LineRenderer>("LineRenderer");
    r.RegisterComponent<CircleRenderer>("CircleRenderer");
}

}  // namespace engine
