#pragma once

#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

// A place where the resource manager keeps a harvestable object standing.
class ResourceSpawnPoint final : public engine::Behaviour {
public:
    static constexpr float REGISTER_DELAY = 0.1f;

    static void Describe(engine::Fields<ResourceSpawnPoint>& f);

    engine::Routine EnableSlots();

protected:
    void OnEnable() override;
};
