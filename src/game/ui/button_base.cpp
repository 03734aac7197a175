#include "game/ui/button_base.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "game/ui/button_base_event_trigger.h"
#include "game/ui/controls.h"

void ButtonBase::Describe(engine::Fields<ButtonBase>& f) {
    f.Field("scaleOnClick", &ButtonBase::scaleOnClick);
    f.Field("imageToGrey", &ButtonBase::imageToGrey);
    f.Field("gobToScale", &ButtonBase::gobToScale);
    f.Field("minScale", &ButtonBase::minScale);
    f.Field("maxScale", &ButtonBase::maxScale);
    f.Field("onClick", &ButtonBase::onClick);
    f.Op("PointerDown", &ButtonBase::PointerDown);
    f.Op("PointerUp", &ButtonBase::PointerUp);
}

void ButtonBase::Awake() {
    eventTrigger_ = GetComponent<ButtonBaseEventTrigger>();
    if (!eventTrigger_) {
        engine::Log::Error("ButtonBase on \"{}\" has no ButtonBaseEventTrigger", gameObject().Name());
        return;
    }
    cancelSub_ = eventTrigger_->pointerUpCanceled.AddListener([this] { PointerUpCancelled(); });
    downSub_ = eventTrigger_->Add(engine::PointerEventType::PointerDown, [this] { PointerDown(); });
    upSub_ = eventTrigger_->Add(engine::PointerEventType::PointerUp, [this] { PointerUp(); });
}

bool ButtonBase::ButtonIsEnabled() const {
    return eventTrigger_ && eventTrigger_->ButtonEnabled;
}

// Also before the button's first wake: a dialog sets its buttons up while it is still switched off.
void ButtonBase::SetButtonEnabled(bool enabled) {
    if (ButtonBaseEventTrigger* trigger =
            eventTrigger_ ? eventTrigger_ : GetComponent<ButtonBaseEventTrigger>())
        trigger->ButtonEnabled = enabled;
}

void ButtonBase::SetSoundDisabled(bool disabled) {
    if (ButtonBaseEventTrigger* trigger =
            eventTrigger_ ? eventTrigger_ : GetComponent<ButtonBaseEventTrigger>())
        trigger->SoundDisabled = disabled;
}

void ButtonBase::ScaleTo(float xy) {
    engine::Transform* t = gobToScale.Get();
    if (!t) return;
    if (!engine::Tweens::Find()) {
        t->SetLocalScale({xy, xy, t->LocalScale().z});
        return;
    }
    engine::Tweens::Kill(*t, true);
    engine::Tweens::Scale(*t, glm::vec3(xy, xy, t->LocalScale().z), kScaleTime)
        .SetEase(engine::Ease::OutSine);
}

void ButtonBase::PointerDown() {
    if (ButtonBaseEventTrigger::InputLocked() || !ButtonIsEnabled()) return;
    isDown_ = true;
    eventTrigger_->EventCanceled = false;
    if (scaleOnClick) ScaleTo(kPressedScale);
}

void ButtonBase::PointerUp() {
    isDown_ = false;
    if (!ButtonBaseEventTrigger::InputLocked() && scaleOnClick) ScaleTo(1.0f);
}

void ButtonBase::PointerUpCancelled() {
    isDown_ = false;
    engine::Transform* t = gobToScale.Get();
    if (!ButtonIsEnabled() || !scaleOnClick || !t) return;
    if (engine::Tweens::Find()) engine::Tweens::Kill(*t, true);
    t->SetLocalScale({1.0f, 1.0f, 1.0f});
    ScaleTo(1.0f);
}

void ButtonBase::Update() {
    const Controls* controls = Controls::Instance();
    // A press that ends off the button still lets go of the pressed look.
    if (isDown_ && controls && controls->TouchUp) PointerUp();
}

void ButtonBase::ToggleGrey(bool toggle) {
    if (engine::Image* image = imageToGrey.Get())
        image->Color = toggle ? glm::vec4(1.0f) : glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
}

void ButtonBase::OnDestroy() {
    engine::Transform* t = gobToScale.Get();
    if (t && engine::Tweens::Find()) engine::Tweens::Kill(*t);
}
