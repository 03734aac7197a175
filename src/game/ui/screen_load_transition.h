#pragma once

#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/canvas_group.h"
#include "game/core/singleton_behaviour.h"

// The full-screen cover shown while a world loads. It sits on an object that stays on; the
// cover (the canvas group's object) is switched on only while shown or fading.
class ScreenLoadTransition final : public SingletonBehaviour<ScreenLoadTransition> {
public:
    static constexpr float kShowTime = 0.3f;
    static constexpr float kHideTime = 0.15f;

    engine::Ref<engine::CanvasGroup> canvasGroup;

    static void Describe(engine::Fields<ScreenLoadTransition>& f);

    void Show();
    void Hide();
    void ShowImmediately();
    // Covering the screen, or fading in or out.
    bool Shown() const;

private:
    // Stops a running fade where it is; true when there is a cover to work on.
    engine::CanvasGroup* Prepare();
    void FadeTo(float alpha, float duration, void (*done)(engine::CanvasGroup&));
};
