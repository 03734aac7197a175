#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

// Base of the controls the player operates (button, toggle, slider): they react only while their
// own Interactable and every canvas group above them allow it.
class Selectable : public Behaviour, public PointerHandler {
public:
    bool Interactable = true;

    static void Describe(Fields<Selectable>& f) { f.Field("Interactable", &Selectable::Interactable); }

    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

protected:
    bool pressed_ = false;
};

}  // namespace engine
