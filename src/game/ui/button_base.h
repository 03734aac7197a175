#pragma once

#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/event_list.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/image.h"

class ButtonBaseEventTrigger;

// The press-and-release button of the dialogs: shrinks `gobToScale` while held and restores it on
// release, also when the release happens off the button. Handlers are pointer-up entries of the
// trigger on the same object.
class ButtonBase : public engine::Behaviour {
public:
    static constexpr float kPressedScale = 0.9f;
    static constexpr float kScaleTime = 0.1f;

    bool scaleOnClick = true;
    engine::Ref<engine::Image> imageToGrey;
    engine::Ref<engine::Transform> gobToScale;
    glm::vec3 minScale{0.9f, 0.9f, 0.9f};
    glm::vec3 maxScale{1.0f, 1.0f, 1.0f};
    engine::EventList onClick;  // kept for content; the trigger's entries are what run

    static void Describe(engine::Fields<ButtonBase>& f);

    bool IsDown() const { return _isDown; }
    ButtonBaseEventTrigger* eventTrigger() const { return _eventTrigger; }
    void SetButtonEnabled(bool enabled);
    void SetSoundDisabled(bool disabled);

    void PointerDown();
    void PointerUp();
    void PointerUpCancelled();
    void ToggleGrey(bool toggle);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool ButtonIsEnabled() const;
    void ScaleTo(float xy);
    ButtonBaseEventTrigger* _eventTrigger = nullptr;
    engine::Subscription _downSub, _upSub, _cancelSub;
    bool _isDown = false;
};
