#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "game/core/storage.h"

class ShopSkinButton;

// One page of the shop: a run of helmets from StartIndex on, and the price of a random unlock.
class ShopPage final : public engine::Behaviour {
public:
    SkinType skinType = SkinType::PLAYER_HELMET;
    engine::Ref<engine::Transform> buttonsParent;
    std::string PageName;
    int32_t Cost = 0;
    int32_t StartIndex = 0;
    int32_t EndIndex = 0;  // not read: the buttons say how far the page goes

    std::vector<engine::Ref<ShopSkinButton>> buttons;
    Skin* skin = nullptr;

    static void Describe(engine::Fields<ShopPage>& f);
    // Its buttons, from StartIndex on, must name helmets that exist.
    void CheckContent(engine::ContentCheck& check) const override;

    void Initialize();
};
