#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/ui/pointer_handler.h"

namespace TD {

// The enabled face of a tower's shop button: a press starts dragging a new tower of that kind.
// The press goes on to the world, so the drag follows the same finger out over the battlefield.
class TowerShopButton final : public engine::Behaviour, public engine::PointerHandler {
public:
    int32_t ButtonID = 0;

    static void Describe(engine::Fields<TowerShopButton>& f);

    void OnPointerDown(const engine::PointerEvent&) override;
    void OnPointerUp(const engine::PointerEvent&) override;
    bool LetsWorldSeePointer() const override { return true; }
};

}  // namespace TD
