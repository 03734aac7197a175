/*
 * Switches a button's look by turning two wrapper objects on and off in opposite senses, and
 * copies one string to its labels. References that resolve to nothing are skipped, so a wrapper or
 * label may be left unset.
 */
#include "game/ui/color_button.h"

void ColorButton::Describe(engine::Fields<ColorButton>& f) {
    f.Field("wrapperActive", &ColorButton::wrapperActive);
    f.Field("wrapperInactive", &ColorButton::wrapperInactive);
    f.Field("texts", &ColorButton::texts);
    f.Op("ToggleActive", &ColorButton::ToggleActive);
    f.Op("SetText", &ColorButton::SetText);
}

void ColorButton::ToggleActive(bool active) {
    if (engine::GameObject* on = wrapperActive.Get()) on->SetActive(active);
    if (engine::GameObject* off = wrapperInactive.Get()) off->SetActive(!active);
}

void ColorButton::SetText(std::string text) {
    for (const auto& t : texts)
        if (engine::Text* label = t.Get()) label->SetText(text);
}
