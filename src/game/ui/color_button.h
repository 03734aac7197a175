#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"

// A button with an active and an inactive look and several labels that always say the same.
class ColorButton final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> wrapperActive;
    engine::Ref<engine::GameObject> wrapperInactive;
    std::vector<engine::Ref<engine::Text>> texts;

    static void Describe(engine::Fields<ColorButton>& f);

    void ToggleActive(bool active);
    void SetText(std::string text);
};
