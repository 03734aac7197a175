#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"

// The "no" wiggle of a button that cannot be used yet.
class DisabledButtonShake final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<DisabledButtonShake>& f) {
        f.Op("Shake", &DisabledButtonShake::Shake);
    }

    void Shake();
};
