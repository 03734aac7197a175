#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/rect_transform.h"

// A world-space panel (the market's board) that steps aside on the screen when it would stand
// over the character: up, right or left, whichever is shortest and stays clear of the heads-up
// display, easing there and back to its own place once the character is out from under it.
class KeepClearOfCharacter final : public engine::Behaviour {
public:
    // The panel whose screen rectangle must not meet the character's.
    engine::Ref<engine::RectTransform> Panel;
    // Kept between the panel and the character, in screen pixels.
    float Margin = 12.0f;
    // How fast the panel moves to its new place, in shares of the way per second.
    float Speed = 10.0f;

    static void Describe(engine::Fields<KeepClearOfCharacter>& f);

    // The character's box on the screen, feet to head: empty without a character or a main camera.
    static engine::UiRect CharacterRect();
    // Where the panel is headed, in world units from its own place.
    glm::vec3 TargetShift() const { return _target; }

private:
    void Awake() override;
    void LateUpdate() override;
    glm::vec3 ShiftClear(const engine::UiRect& rest, const engine::UiRect& character) const;

    glm::vec3 _home{0.0f};
    glm::vec3 _shift{0.0f};
    glm::vec3 _target{0.0f};
};
