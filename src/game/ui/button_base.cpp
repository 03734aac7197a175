/*
 * Ties the button's look to the events of the ButtonBaseEventTrigger on the same object. Awake
 * subscribes the handlers, which keep the held flag and pass the wanted size to ScaleTo. The
 * enabled and sound switches live in the trigger, so the setters write there, and a button without
 * a trigger counts as disabled.
 */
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
    _eventTrigger = GetComponent<ButtonBaseEventTrigger>();
    if (!_eventTrigger) {
        engine::Log::Error("ButtonBase on \"{}\" has no ButtonBaseEventTrigger", gameObject().Name());
        return;
    }
    _cancelSub = _eventTrigger->pointerUpCanceled.AddListener([this] { PointerUpCancelled(); });
    _downSub = _eventTrigger->Add(engine::PointerEventType::PointerDown, [this] { PointerDown(); });
    _upSub = _eventTrigger->Add(engine::PointerEventType::PointerUp, [this] { PointerUp(); });
}

bool ButtonBase::ButtonIsEnabled() const {
    return _eventTrigger && _eventTrigger->ButtonEnabled;
}

// Also before the button's first wake: a dialog sets its buttons up while it is still switched off.
void ButtonBase::SetButtonEnabled(bool enabled) {
    if (ButtonBaseEventTrigger* trigger =
            _eventTrigger ? _eventTrigger : GetComponent<ButtonBaseEventTrigger>())
        trigger->ButtonEnabled = enabled;
}

void ButtonBase::SetSoundDisabled(bool disabled) {
    if (ButtonBaseEventTrigger* trigger =
            _eventTrigger ? _eventTrigger : GetComponent<ButtonBaseEventTrigger>())
        trigger->SoundDisabled = disabled;
}

void ButtonBase::ScaleTo(float xy) {
    engine::Transform* t = gobToScale.Get();
    if (!t) return;
    // Without a tween system the size changes at once; z keeps its value on both paths.
    if (!engine::Tweens::Find()) {
        t->SetLocalScale({xy, xy, t->LocalScale().z});
        return;
    }
    // Completing the running tween first keeps two from driving one transform. A release 0.05 s
    // into the 0.1 s press jumps to 0.9, then eases up to 1.
    engine::Tweens::Kill(*t, true);
    engine::Tweens::Scale(*t, glm::vec3(xy, xy, t->LocalScale().z), kScaleTime)
        .SetEase(engine::Ease::OutSine);
}

void ButtonBase::PointerDown() {
    // The enabled check also proves _eventTrigger non-null, which the write to EventCanceled
    // relies on.
    if (ButtonBaseEventTrigger::InputLocked() || !ButtonIsEnabled()) return;
    _isDown = true;
    // A new press starts uncancelled, whatever the last one left in the flag.
    _eventTrigger->EventCanceled = false;
    if (scaleOnClick) ScaleTo(kPressedScale);
}

void ButtonBase::PointerUp() {
    _isDown = false;
    if (!ButtonBaseEventTrigger::InputLocked() && scaleOnClick) ScaleTo(1.0f);
}

void ButtonBase::PointerUpCancelled() {
    _isDown = false;
    engine::Transform* t = gobToScale.Get();
    if (!ButtonIsEnabled() || !scaleOnClick || !t) return;
    // The tween has to go before the size is set, or its next step would overwrite it.
    if (engine::Tweens::Find()) engine::Tweens::Kill(*t, true);
    t->SetLocalScale({1.0f, 1.0f, 1.0f});
    ScaleTo(1.0f);
}

void ButtonBase::Update() {
    const Controls* controls = Controls::Instance();
    // A press that ends off the button still lets go of the pressed look.
    if (_isDown && controls && controls->TouchUp) PointerUp();
}

void ButtonBase::ToggleGrey(bool toggle) {
    // The colour is a tint: true gives white, which shows the image unchanged, and false halves
    // its brightness.
    if (engine::Image* image = imageToGrey.Get())
        image->Color = toggle ? glm::vec4(1.0f) : glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
}

void ButtonBase::OnDestroy() {
    engine::Transform* t = gobToScale.Get();
    // gobToScale may sit on another object that lives on, so its tween is stopped here explicitly.
    if (t && engine::Tweens::Find()) engine::Tweens::Kill(*t);
}
