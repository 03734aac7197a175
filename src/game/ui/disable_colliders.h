#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

// Switches the listed objects off once, when its object starts.
class DisableColliders final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> ObjectsToDisable;

    static void Describe(engine::Fields<DisableColliders>& f) {
        f.Field("ObjectsToDisable", &DisableColliders::ObjectsToDisable);
    }

protected:
    void Start() override;
};
