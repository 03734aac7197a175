/*
 * Fades a canvas group in and out and switches its object on and off around the fade. Show and
 * Hide first stop the running fade through Prepare, then hand FadeTo a final step to run at the
 * end. ShowImmediately sets the end state of Show directly.
 */
#include "game/ui/screen_load_transition.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace {
void MoveToFront(engine::Transform& t) {
    if (const engine::Transform* parent = t.Parent()) t.SetSiblingIndex(parent->ChildCount() - 1);
}
}  // namespace

void ScreenLoadTransition::Describe(engine::Fields<ScreenLoadTransition>& f) {
    f.Field("canvasGroup", &ScreenLoadTransition::canvasGroup);
    f.Op("Show", &ScreenLoadTransition::Show);
    f.Op("Hide", &ScreenLoadTransition::Hide);
}

engine::CanvasGroup* ScreenLoadTransition::Prepare() {
    engine::CanvasGroup* group = canvasGroup.Get();
    // A Hide fade left running would end by switching off a cover that Show has just brought back.
    if (group && engine::Tweens::Find()) engine::Tweens::Kill(group);
    return group;
}

// Needs a group that is set, which both callers check first. Without a tween engine the end state
// and the final step apply at once.
void ScreenLoadTransition::FadeTo(float alpha, float duration, void (*done)(engine::CanvasGroup&)) {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!engine::Tweens::Find()) {
        group->Alpha = alpha;
        done(*group);
        return;
    }
    engine::Ref<engine::CanvasGroup> ref(group);
    engine::Tweens::To<float>([ref] { return ref ? ref->Alpha : 0.0f; },
                              [ref](float a) {
                                  if (ref) ref->Alpha = a;
                              },
                              alpha, duration, group)
        .OnComplete([ref, done] {
            // The group may be destroyed during the fade, so the reference is tested again before
            // use.
            if (ref) done(*ref.Get());
        });
}

void ScreenLoadTransition::Show() {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    group->gameObject().SetActive(true);
    MoveToFront(group->transform());
    Prepare();
    group->BlocksRaycasts = true;
    FadeTo(1.0f, kShowTime, [](engine::CanvasGroup& g) { g.Interactable = true; });
}

bool ScreenLoadTransition::Shown() const {
    const engine::CanvasGroup* group = canvasGroup.Get();
    return group && group->gameObject().ActiveSelf();
}

void ScreenLoadTransition::Hide() {
    engine::CanvasGroup* group = Prepare();
    if (!group) return;
    // Input to the cover stops at once, but it keeps blocking the screen behind it until the fade
    // ends.
    group->Interactable = false;
    FadeTo(0.0f, kHideTime, [](engine::CanvasGroup& g) {
        g.BlocksRaycasts = false;
        g.gameObject().SetActive(false);
    });
}

void ScreenLoadTransition::ShowImmediately() {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    group->gameObject().SetActive(true);
    Prepare();
    group->BlocksRaycasts = true;
    group->Alpha = 1.0f;
    group->Interactable = true;
}
