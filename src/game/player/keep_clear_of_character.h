#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/rect_transform.h"

// A world-space panel (the market's board) that steps aside on the screen when it would stand
// over the character: up, right or left, whichever leaves the least of it unseen (under the
// heads-up display, off the screen, over the character), or stays where every way out is worse;
// it eases there, and back to its own place once the character is out from under it.
class KeepClearOfCharacter final : public engine::Behaviour {
public:
    // The panel whose screen rectangle must not meet the character's.
    engine::Ref<engine::RectTransform> Panel;
    // Moved along with it (a station's title above its panel).
    std::vector<engine::Ref<engine::Transform>> Followers;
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

    static void Place(engine::Transform& t, const glm::vec3& home, const glm::vec3& shift);

    glm::vec3 _home{0.0f};
    std::vector<glm::vec3> _followerHomes;
    glm::vec3 _shift{0.0f};
    glm::vec3 _target{0.0f};
};
