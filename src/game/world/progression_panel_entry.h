#pragma once

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

enum class ProgressionPanelEntryState : int { ACTIVE = 0, INACTIVE = 1, CURRENT = 2 };

// One cell of the progression panel: a world already passed, the one being played, or one ahead,
// marked with a key on the worlds that give one and a skull on the boss world.
class ProgressionPanelEntry final : public engine::Behaviour {
public:
    engine::Ref<engine::Image> square;
    engine::Ref<engine::GameObject> skull;
    engine::Ref<engine::GameObject> key;
    int32_t Level = 0;
    engine::Ref<engine::Text> levelText;

    static void Describe(engine::Fields<ProgressionPanelEntry>& f);

    // Colours the square from the theme constants; any other value changes nothing.
    void SetState(ProgressionPanelEntryState state);
};
