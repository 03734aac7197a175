/*
 * Fades the dimmer between two colours and passes presses on it to
 * DialogsEvents::BackgroundClicked. Awake puts it in the faded-out state and subscribes to
 * pointer-up; FadeIn and FadeOut both go through FadeTo.
 */
#include "game/dialogs/dialog_background.h"

#include "engine/tween/tweens.h"
#include "game/dialogs/dialogs_events.h"
#include "game/ui/button_base_event_trigger.h"

void DialogBackground::Describe(engine::Fields<DialogBackground>& f) {
    f.Field("background", &DialogBackground::background);
    f.Field("buttonBaseEventTrigger", &DialogBackground::buttonBaseEventTrigger);
    f.Field("defaultColor", &DialogBackground::defaultColor);
    f.Field("targetColor", &DialogBackground::targetColor);
}

void DialogBackground::Awake() {
    if (engine::Image* image = background.Get()) {
        image->RaycastTarget = false;
        image->Color = defaultColor;
    }
    if (ButtonBaseEventTrigger* trigger = buttonBaseEventTrigger.Get()) {
        trigger->SoundDisabled = true;
        _clicked = trigger->Add(engine::PointerEventType::PointerUp, [this] { OnBackgroundClicked(); });
    }
}

void DialogBackground::FadeIn(float time) {
    FadeTo(targetColor, time, true);
}

void DialogBackground::FadeOut(float time) {
    FadeTo(defaultColor, time, false);
}

void DialogBackground::FadeTo(const glm::vec4& color, float time, bool catchesTouches) {
    engine::Image* image = background.Get();
    if (!image) return;
    // Switched at the start of the fade, not its end: touches are caught as soon as a fade-in
    // begins and pass through as soon as a fade-out does.
    image->RaycastTarget = catchesTouches;
    // An earlier fade still running would go on writing the colour against the new one.
    engine::Tweens::Kill(image);
    if (time <= 0.0f) {
        image->Color = color;
        return;
    }
    engine::Ref<engine::Image> ref(image);
    // Starts from the present colour, so a fade reversed halfway does not jump. The ref is tested
    // on each access in case the image is gone.
    engine::Tweens::Color([ref] { return ref ? ref->Color : glm::vec4(0.0f); },
                          [ref](glm::vec4 c) {
                              if (ref) ref->Color = c;
                          },
                          color, time, image);
}

void DialogBackground::OnBackgroundClicked() {
    DialogsEvents::BackgroundClicked.Raise();
}
