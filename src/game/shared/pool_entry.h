#pragma once

#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/shared/poolable_object.h"

// One registered template. Templates live in the content by name, so the name is the template.
struct PoolEntry {
    std::string templateName;
    int preloadCount = 0;
    int uniqueID = 0;
    bool deactivation = true;
};

// One copy made by a pool. Handles are weak: a copy destroyed with a parent it was moved under
// reads as absent and the pool drops it.
struct PoolObject {
    PoolObject(int id, engine::GameObject& copy)
        : uniqueID(id), gob(&copy), gobName(copy.Name()), instanceID(copy.GetInstanceID()) {}

    engine::Ref<PoolableObject> poolableObject;
    int uniqueID = 0;
    engine::Ref<engine::GameObject> gob;
    bool ready = true;  // idle and available
    std::string gobName;
    bool deactivation = true;
    // Kept so the copy can be forgotten after it is gone.
    uint64_t instanceID = 0;
    // Its place in the order its pool made copies (the oldest idle one goes out first).
    uint64_t age = 0;

    // Alive and not about to be destroyed at the end of this frame.
    bool Alive() const {
        const engine::GameObject* g = gob.Get();
        return g && !g->IsDestroying();
    }
};
