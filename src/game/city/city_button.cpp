/*
 * Keeps the city button in step with the stored hammers and the state of the world, and opens the
 * city when tapped through Open. Refresh runs on enabling and then from Update whenever its
 * half-second wait is over.
 */
#include "game/city/city_button.h"

#include <string>

#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/city/city_builder_state_changer.h"
#include "game/core/storage.h"
#include "game/ui/button_base.h"

void CityButton::Describe(engine::Fields<CityButton>& f) {
    f.Field("button", &CityButton::button);
    f.Field("hammersBadge", &CityButton::hammersBadge);
    f.Field("hammersText", &CityButton::hammersText);
    f.Op("Open", &CityButton::Open);
}

void CityButton::Open() {
    if (CityBuilderStateChanger* changer = CityBuilderStateChanger::Instance())
        changer->ChangeToBuilder(false);
}

void CityButton::OnEnable() {
    Refresh();
}

void CityButton::Update() {
    if (engine::Time::unscaledTime() < nextRefresh_) return;
    Refresh();
}

void CityButton::Refresh() {
    nextRefresh_ = engine::Time::unscaledTime() + kRefreshSeconds;
    const int32_t hammers = Storage::Hammers.Get();
    if (engine::GameObject* badge = hammersBadge.Get()) badge->SetActive(hammers > 0);
    if (engine::Text* text = hammersText.Get()) text->SetText(std::to_string(hammers));
    const bool atRest = CityBuilderStateChanger::MainGameAtRest();
    // Only a change reaches the button. atRest_ starts true, so a first refresh with the world at
    // rest leaves the button as it was set up.
    if (atRest == atRest_) return;
    atRest_ = atRest;
    if (ButtonBase* b = button.Get()) {
        b->SetButtonEnabled(atRest);
        b->ToggleGrey(atRest);
    }
}
