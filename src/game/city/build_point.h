#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

class Building;

// A place on a ground where one building goes: its direct children are the choices, in order,
// one per pedestal.
class BuildPoint final : public engine::Behaviour {
public:
    std::vector<engine::Ref<Building>> Buildings;

    static void Describe(engine::Fields<BuildPoint>&) {}

    // The choice, or nullptr for an index the point does not offer.
    Building* Choice(int32_t index) const;
    int32_t ChoiceCount() const { return int32_t(Buildings.size()); }

protected:
    void Awake() override;
};
