#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace TD {

// The battle interface's sign: the current arena's wave and the lives left in it, on a board
// shown while the camera looks at the battle, in a place the battle shot keeps clear of the field.
// It gives way to the panels that take the same place (GiveWayTo): hidden while one shows.
class BattleSign final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Board;
    engine::Ref<engine::Text> Wave;
    engine::Ref<engine::Text> Lives;
    std::vector<engine::Ref<engine::GameObject>> GiveWayTo;

    static void Describe(engine::Fields<BattleSign>& f);

private:
    void Awake() override;
    void Update() override;
    void Show();

    bool _battleView = false;
    engine::Subscription _toBattle, _toWorld;
};

}  // namespace TD
