#include "game/ui/color_button.h"

void ColorButton::Describe(engine::Fields<ColorButton>& f) {
    f("wrapperActive", &ColorButton::wrapperActive)("wrapperInactive", &ColorButton::wrapperInactive)(
        "texts", &ColorButton::texts)
        .Op("ToggleActive", &ColorButton::ToggleActive)
        .Op("SetText", &ColorButton::SetText);
}

void ColorButton::ToggleActive(bool active) {
    if (engine::GameObject* on = wrapperActive.Get()) on->SetActive(active);
    if (engine::GameObject* off = wrapperInactive.Get()) off->SetActive(!active);
}

void ColorButton::SetText(std::string text) {
    for (const auto& t : texts)
        if (engine::Text* label = t.Get()) label->SetText(text);
}
