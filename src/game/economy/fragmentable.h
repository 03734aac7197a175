#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

// Pieces hidden together by one hit.
struct FragmentGroup {
    std::vector<engine::Ref<engine::Transform>> Fragments;

    static void Describe(engine::Fields<FragmentGroup>& f) {
        f.Field("Fragments", &FragmentGroup::Fragments);
    }
};

// Lets a hit object lose its pieces group by group; a strong weapon knocks off several at once.
// Hidden pieces stay hidden.
class Fragmentable final : public engine::Behaviour {
public:
    std::vector<FragmentGroup> FragmentGroups;
    int32_t groupIndex = 0;

    static void Describe(engine::Fields<Fragmentable>& f);

    // How many groups this hit knocked off: as many as the player's weapon damage covers.
    int32_t OnHit();

protected:
    void Awake() override;

private:
    void DropEmptyGroups();
};
