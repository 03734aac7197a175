#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

namespace engine {
class Canvas;
class VirtualCamera;
}  // namespace engine

namespace TD {

class TowerDefense;

// Aims the battle shot at the current arena: its road, tower ground, chest and pad fill the
// screen's width between the heads-up display above and the tower bar below. The shot looks
// north at the steepest pitch (from MaxPitch down to MinPitch) at which the arena's depth fits
// that band too; where even MinPitch is too steep, it draws back until the depth fits. Any arena
// is framed by the same rule, on any screen.
class BattleFraming final : public engine::Behaviour {
public:
    float MaxPitch = 62.0f;  // degrees below the horizon
    float MinPitch = 35.0f;
    float Margin = 0.4f;  // world units kept around the arena
    // What stands on the ground (an enemy, the woodcutter on the pad) is framed whole.
    float StandingHeight = 2.0f;
    // The screen kept free above and below the field, in pixels of Canvas's reference screen.
    float TopInset = 0.0f;
    float BottomInset = 0.0f;
    engine::Ref<engine::Canvas> Canvas;

    static void Describe(engine::Fields<BattleFraming>& f);

    // The framed arena's ground and what stands on it, in world space.
    static std::vector<glm::vec3> ArenaPoints(const TowerDefense& arena);
    // Aims the shot at the current arena for the current screen.
    void Frame();

private:
    void LateUpdate() override;
    // The band left to the field, pixels from the top: x is its top, y its bottom.
    glm::vec2 Band() const;

    engine::Ref<engine::VirtualCamera> _camera;
    engine::Ref<TowerDefense> _framed;
    std::vector<glm::vec3> _points;
    glm::vec4 _framedFor{0.0f};
};

}  // namespace TD
