#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

namespace engine {
class Text;
}
class ButtonBase;

// The heads-up display's way into the city: shows the hammers waiting to be spent and is greyed
// out while the world is in the middle of something the city would cut short.
class CityButton final : public engine::Behaviour {
public:
    static constexpr float kRefreshSeconds = 0.5f;

    engine::Ref<ButtonBase> button;
    engine::Ref<engine::GameObject> hammersBadge;
    engine::Ref<engine::Text> hammersText;

    static void Describe(engine::Fields<CityButton>& f);

    // Enters the city in build mode.
    void Open();
    void Refresh();

protected:
    void OnEnable() override;
    void Update() override;

private:
    float nextRefresh_ = 0.0f;
    bool atRest_ = true;
};
