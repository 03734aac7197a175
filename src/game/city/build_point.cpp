/*
 * Gathers the Building of each direct child and hands them out by index; a child without one takes
 * up no index.
 */
#include "game/city/build_point.h"

#include "engine/core/game_object.h"
#include "game/city/building.h"

void BuildPoint::Awake() {
    Buildings.clear();
    for (engine::Transform* child : transform().Children())
        if (Building* b = child->gameObject().GetComponent<Building>()) Buildings.emplace_back(b);
}

Building* BuildPoint::Choice(int32_t index) const {
    if (index < 0 || index >= ChoiceCount()) return nullptr;
    return Buildings[size_t(index)].Get();
}
