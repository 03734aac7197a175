#include "engine/render/material.h"

namespace engine {

void Material::Describe(Fields<Material>& f) {
    f.Field("Color", &Material::Color);
    f.Field("Unlit", &Material::Unlit);
}

Material& Material::Default() {
    static Material* material = [] {
        auto* m = new Material();  // lives for the whole run, like content assets
        m->SetName("Default");
        return m;
    }();
    return *material;
}

}  // namespace engine
