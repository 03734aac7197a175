#pragma once

#include <glm/vec3.hpp>

#include "engine/core/event_list.h"
#include "engine/core/type_registry.h"
#include "engine/ui/selectable.h"

namespace engine {

// Clicked by a press and a release on the same button. While held it shrinks to PressScale of
// its resting scale (1 leaves it alone).
class Button final : public Selectable {
public:
    EventList OnClick;
    float PressScale = 0.95f;

    static void Describe(Fields<Button>& f);

    // Runs the click as if the player had tapped (scripts, keyboard shortcuts).
    void Click();

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;

private:
    void Release();
    glm::vec3 restScale_{1.0f};
};

}  // namespace engine
