#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/world/world_events.h"

namespace engine {
class MeshRenderer;
}

// The battle as the world controller sees it: Level creates one per world from a template, dresses
// it in the world's colour theme and starts its waves; the battle, a layer above, says when its
// last wave is won.
class Arena : public engine::Behaviour {
public:
    static inline engine::Event<>& OnAllWavesEnded = WorldEvents::OnAllWavesEnded;

    // Renderers the world's colour theme dresses.
    std::vector<engine::Ref<engine::MeshRenderer>> ForegroundRenderers;
    std::vector<engine::Ref<engine::MeshRenderer>> BackgroundRenderers;

    virtual void PrepareWave() = 0;
    virtual void StartWave() = 0;
    // Stores the battle's state; the advance stores the cleared battle with the next world.
    virtual void Save() const = 0;
    // No wave is being fought and none is about to be prepared or to end the world: the battle
    // loses nothing if the world is switched off now.
    virtual bool AtRest() const { return true; }
};
