#pragma once

#include "engine/core/event_list.h"
#include "engine/core/type_registry.h"
#include "engine/ui/pointer_trigger.h"

// The pointer detector of every dialog button. A press that slides off the button cancels the
// release (pointerUpCanceled runs instead of the handlers); releases closer than 200 ms of game
// time to the last accepted one are dropped; nothing happens while the controls are locked.
class ButtonBaseEventTrigger final : public engine::PointerTrigger {
public:
    static constexpr float kMinClickIntervalMs = 200.0f;

    bool EventCanceled = false;
    engine::EventList pointerUpCanceled;
    float previousClickTime = 0.0f;  // milliseconds of game time
    bool ButtonEnabled = true;
    bool SoundDisabled = false;

    static void Describe(engine::Fields<ButtonBaseEventTrigger>& f);

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerExit(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    static bool InputLocked();
};
