/*
 * Deactivates whole objects, not just their colliders; empty references in the list are skipped.
 */
#include "game/ui/disable_colliders.h"

void DisableColliders::Start() {
    for (const auto& ref : ObjectsToDisable)
        if (engine::GameObject* g = ref.Get()) g->SetActive(false);
}
