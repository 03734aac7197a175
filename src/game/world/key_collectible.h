#pragma once

#include "engine/core/type_registry.h"

// A trigger volume for a key lying in the world; touching it does nothing by design.
class KeyCollectible final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<KeyCollectible>&) {}

    void OnTriggerEnter(engine::Collider&) override {}
};
