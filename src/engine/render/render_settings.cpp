/*
 * Exposes the ambient colour to content and finds the settings in force by a new search on each
 * call, so enabling or disabling one takes effect at once.
 */
#include "engine/render/render_settings.h"

#include "engine/core/runtime.h"

namespace engine {

void RenderSettings::Describe(Fields<RenderSettings>& f) {
    f.Field("AmbientColor", &RenderSettings::AmbientColor);
}

RenderSettings* RenderSettings::Current() {
    if (!Runtime::Exists()) return nullptr;
    Runtime& rt = Runtime::Current();
    for (Scene* scene : {&rt.ActiveScene(), &rt.PersistentScene()})
        for (RenderSettings* s : scene->FindObjectsOfType<RenderSettings>())
            if (s->IsActiveAndEnabled()) return s;
    return nullptr;
}

}  // namespace engine
