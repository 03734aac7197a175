/*
 * Supplies the scene's directional light: Main picks the light, and its transform gives the
 * direction.
 */
#include "engine/render/light.h"

#include "engine/core/runtime.h"

namespace engine {

void Light::Describe(Fields<Light>& f) {
    f.Field("Color", &Light::Color);
    f.Field("Intensity", &Light::Intensity);
}

glm::vec3 Light::Direction() const {
    return transform().Forward();
}

// The active scene's lights come before the persistent scene's; null means no runtime or no
// enabled light.
Light* Light::Main() {
    if (!Runtime::Exists()) return nullptr;
    Runtime& rt = Runtime::Current();
    for (Scene* scene : {&rt.ActiveScene(), &rt.PersistentScene()})
        for (Light* l : scene->FindObjectsOfType<Light>())
            if (l->IsActiveAndEnabled()) return l;
    return nullptr;
}

}  // namespace engine
