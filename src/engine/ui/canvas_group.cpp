/*
 * Works out what an object inherits from the canvas groups on it and above it. The three queries
 * share one upward walk and differ in their callback.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"

namespace engine {
namespace {
// Visits the enabled groups from `g` upwards, stopping after one that ignores its parents or when
// visit returns false.
template <class F>
void ForEachGroup(const GameObject& g, F&& visit) {
    for (const Transform* t = &g.transform(); t; t = t->Parent()) {
        bool stop = false;
        for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            if (!visit(*group)) return;
            stop = stop || group->IgnoreParentGroups;
        }
        // Tested after the whole object, so other groups beside the one that ignores its parents
        // still count.
        if (stop) return;
    }
}
}  // namespace

void CanvasGroup::Describe(Fields<CanvasGroup>& f) {
    f.Field("Alpha", &CanvasGroup::Alpha);
    f.Field("Interactable", &CanvasGroup::Interactable);
    f.Field("BlocksRaycasts", &CanvasGroup::BlocksRaycasts);
    f.Field("IgnoreParentGroups", &CanvasGroup::IgnoreParentGroups);
}

float CanvasGroup::EffectiveAlpha(const GameObject& g) {
    float alpha = 1.0f;
    ForEachGroup(g, [&](const CanvasGroup& group) {
        // An alpha of 0.5 under a parent with 0.5 gives 0.25.
        alpha *= group.Alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& g) {
    bool result = true;
    // The assignment's value is also the answer to the walk: the first false ends it, so no group
    // further up can switch the result back on.
    ForEachGroup(g, [&](const CanvasGroup& group) { return result = group.Interactable; });
    return result;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& g) {
    bool result = true;
    ForEachGroup(g, [&](const CanvasGroup& group) { return result = group.BlocksRaycasts; });
    return result;
}

}  // namespace engine
