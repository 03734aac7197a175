#pragma once

#include <glm/vec4.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/image.h"

class ButtonBaseEventTrigger;

// The full-screen dimmer behind the dialogs. Touches pass through it while it is faded out; while
// a dialog is shown it swallows them and reports presses to the dialog manager.
class DialogBackground final : public engine::Behaviour {
public:
    engine::Ref<engine::Image> background;
    engine::Ref<ButtonBaseEventTrigger> buttonBaseEventTrigger;
    glm::vec4 defaultColor{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec4 targetColor{0.0f, 0.0f, 0.0f, 0.6f};

    static void Describe(engine::Fields<DialogBackground>& f);

    void FadeIn(float time);
    void FadeOut(float time);
    void FadeInImmediately() { FadeIn(0.0f); }
    void FadeOutImmediately() { FadeOut(0.0f); }
    void OnBackgroundClicked();

protected:
    void Awake() override;

private:
    void FadeTo(const glm::vec4& color, float time, bool catchesTouches);
    engine::Subscription _clicked;
};
