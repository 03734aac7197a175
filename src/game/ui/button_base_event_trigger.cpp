/*
 * Filters raw pointer events before a button's handlers run. Down and exit are passed on unless
 * the controls are locked, and they record in EventCanceled whether the pointer has slid off. The
 * release reads that flag and either raises pointerUpCanceled or goes through the lock, enabled
 * and interval checks to the handlers.
 */
#include "game/ui/button_base_event_trigger.h"

#include "engine/core/time.h"
#include "game/ui/controls.h"

void ButtonBaseEventTrigger::Describe(engine::Fields<ButtonBaseEventTrigger>& f) {
    f.Inherit<engine::PointerTrigger>();
    f.Field("ButtonEnabled", &ButtonBaseEventTrigger::ButtonEnabled);
    f.Field("SoundDisabled", &ButtonBaseEventTrigger::SoundDisabled);
}

bool ButtonBaseEventTrigger::InputLocked() {
    const Controls* controls = Controls::Instance();
    return controls && controls->InputLocked;
}

void ButtonBaseEventTrigger::OnPointerDown(const engine::PointerEvent&) {
    if (InputLocked()) return;
    EventCanceled = false;
    Run(engine::PointerEventType::PointerDown);
}

void ButtonBaseEventTrigger::OnPointerExit(const engine::PointerEvent&) {
    if (InputLocked()) return;
    EventCanceled = true;
    Run(engine::PointerEventType::PointerExit);
}

void ButtonBaseEventTrigger::OnPointerUp(const engine::PointerEvent&) {
    // Checked before the lock and the enabled flag, so a pending cancel is used up even then and
    // cannot swallow a later release.
    if (EventCanceled) {
        EventCanceled = false;
        pointerUpCanceled.Invoke();
        return;
    }
    if (InputLocked() || !ButtonEnabled) return;
    const float now = engine::Time::time() * 1000.0f;
    // A dropped release does not move previousClickTime: after one accepted at 1000 ms, a release
    // at 1150 is dropped and one at 1210 runs.
    if (now - previousClickTime < kMinClickIntervalMs) return;
    previousClickTime = now;
    Run(engine::PointerEventType::PointerUp);
}
