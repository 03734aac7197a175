#pragma once

#include <glm/vec3.hpp>

#include "engine/content/template_ref.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

// One building a build point offers. Its first child is the model; a pedestal shows a copy of the
// building's own template, scaled down.
class Building final : public engine::Behaviour {
public:
    static constexpr float kPopTime = 0.8f;

    engine::Ref<engine::Transform> previewChild;
    glm::vec3 defaultPreviewChildScale{1.0f};
    float previewScaleMultiplier = 1.0f;
    // The template this building was made from, for the pedestal's copy.
    engine::TemplateRef previewTemplate;

    static void Describe(engine::Fields<Building>& f);

    // Stops the model's pop and gives it back its full size.
    void Show();
    // Pops the model up from nothing.
    void ShowAnimated();

protected:
    void Awake() override;

private:
    // The model, found the first time it is needed: a building never switched on has not woken.
    engine::Transform* Model();
    bool found_ = false;
};
