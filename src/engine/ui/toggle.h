#pragma once

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/selectable.h"

namespace engine {

// An on/off switch flipped by a click; Checkmark is shown while on.
class Toggle final : public Selectable {
public:
    Ref<GameObject> Checkmark;

    static void Describe(Fields<Toggle>& f);

    bool IsOn() const { return isOn_; }
    // Raises ValueChanged only on a change unless `notify` is false.
    void SetIsOn(bool on, bool notify = true);
    Event<bool> ValueChanged;

    void OnPointerClick(const PointerEvent& e) override;

protected:
    void Awake() override;

private:
    bool isOn_ = false;
    void ShowCheckmark() const;
};

}  // namespace engine
