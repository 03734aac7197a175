#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "game/battle/battle_events.h"

class UIDialog;

namespace engine {
class CanvasGroup;
}

namespace TD {

// The trigger around the battle area: the player walking in turns the camera to the battlefield
// and opens the tower shop, and puts away the heads-up display's parts that would cover the
// field (HiddenInBattle); walking out turns it back and brings them back.
class BattleCameraSwitcher final : public engine::Behaviour {
public:
    static constexpr int BATTLE_PRIORITY = 10;
    static constexpr int DEFAULT_PRIORITY = 0;

    static inline engine::Event<>& ShowingTDView = BattleEvents::ShowingTDView;
    static inline engine::Event<>& ShowingNormalView = BattleEvents::ShowingNormalView;

    engine::Ref<UIDialog> TowerShopDialog;
    std::vector<engine::Ref<engine::CanvasGroup>> HiddenInBattle;

    static void Describe(engine::Fields<BattleCameraSwitcher>& f);

    void CameraToBattle();
    void CameraToDefault();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Awake() override;
    void SetBattleView(bool battle);

    engine::Subscription _nextWorld;
};

}  // namespace TD
