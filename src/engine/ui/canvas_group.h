#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"

namespace engine {

class GameObject;

// Fades, locks or hides a whole branch of the interface from the pointer. Groups multiply their
// alpha down the hierarchy; one that is not interactable or does not block raycasts switches that
// off for everything below it, until a group with IgnoreParentGroups.
class CanvasGroup final : public Behaviour {
public:
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;

    CanvasGroup() { ++generation_; }
    ~CanvasGroup() override { ++generation_; }

    static void Describe(Fields<CanvasGroup>& f);
    // Moves on whenever a group is made or goes, so a canvas may keep the group it found.
    static uint64_t Generation() { return generation_; }

    float alpha() const { return Alpha; }
    void SetAlpha(float a) { Alpha = a; }

    // What an element on `g` inherits from the enabled groups on it and above it.
    static float EffectiveAlpha(const GameObject& g);
    static bool EffectiveInteractable(const GameObject& g);
    static bool EffectiveBlocksRaycasts(const GameObject& g);

private:
    static inline uint64_t generation_ = 0;
};

}  // namespace engine
