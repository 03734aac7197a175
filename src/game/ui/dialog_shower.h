#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "game/ui/ui_dialog.h"

// Opens its panel while the player stands in its trigger zone.
class DialogShower final : public engine::Behaviour {
public:
    engine::Ref<UIDialog> Dialog;

    static void Describe(engine::Fields<DialogShower>& f);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The collider belongs to the player character.
    static bool IsPlayer(const engine::Collider& other);
};
