/*
 * Shows a resource's count and icon and decides when the counter is visible. Count changes reach
 * UpdateText, which rewrites the number and pulses both parts, while world loads and unlocks reach
 * CheckActivation, which hides the object or pops it in.
 */
#include "game/economy/resource_view.h"

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "game/core/core_events.h"
#include "game/core/unlock_progress.h"
#include "game/shared/content_warning.h"
#include "game/shared/resource.h"

namespace {
void Pulse(engine::Transform& t) {
    // Ends a pulse still running on this transform, so quick changes do not leave two tweens
    // driving one scale. The new pulse returns to exactly 1, wherever the old one stopped.
    engine::Tweens::Kill(t);
    // The transform may be destroyed before the first half ends, so the callback holds a Ref and
    // checks it.
    engine::Ref<engine::Transform> target(&t);
    engine::Tweens::Scale(t, ResourceView::PULSE_SCALE, ResourceView::PULSE_TIME).OnComplete([target] {
        if (engine::Transform* again = target.Get())
            engine::Tweens::Scale(*again, 1.0f, ResourceView::PULSE_TIME).SetEase(engine::Ease::OutBack);
    });
}
}  // namespace

void ResourceView::Describe(engine::Fields<ResourceView>& f) {
    f.Field("Resource", &ResourceView::Resource);
    f.Field("CountText", &ResourceView::CountText);
    f.Field("Icon", &ResourceView::Icon);
    f.Field("LevelActivation", &ResourceView::LevelActivation);
}

void ResourceView::Awake() {
    // Subscribed before the Resource check, so a view without a resource still follows the unlock
    // index.
    _onWorldLoaded = CoreEvents::OnWorldLoaded.Subscribe([this] { CheckActivation(); });
    _onNewUnlock = CoreEvents::NewUnlockEvent.Subscribe([this] { CheckActivation(); });
    if (!Resource) {
        ContentWarning(gameObject(), "ResourceView", "no Resource to count");
        return;
    }
    if (engine::Image* icon = Icon.Get()) icon->Sprite = Resource->Sprite;
    _onCountChanged = Resource->OnCountChanged.Subscribe([this] { UpdateText(); });
}

void ResourceView::Start() {
    CheckActivation();
    // Unscaled, so the first count shows a second after start whatever the time scale.
    engine::Tweens::Sequence(this)
        .AppendInterval(FIRST_TEXT_DELAY)
        .AppendCallback([this] { UpdateText(); })
        .SetUpdate(true);
}

void ResourceView::CheckActivation() {
    // With LevelActivation 2, index 1 hides the view and index 2 shows it.
    if (UnlockProgress::UnlockIndex() < LevelActivation) {
        gameObject().SetActive(false);
        return;
    }
    // Only a hidden view pops in; one already on screen is not animated again by later unlocks.
    // The scale is set to zero before activation so it does not flash at full size.
    if (!gameObject().ActiveInHierarchy()) {
        transform().SetLocalScale(glm::vec3(0.0f));
        engine::Tweens::Scale(transform(), 1.0f, POP_TIME).SetEase(engine::Ease::OutBack);
    }
    gameObject().SetActive(true);
}

void ResourceView::UpdateText() {
    // The delayed callback from Start arrives here even when no Resource was assigned.
    if (!Resource) return;
    if (engine::Text* text = CountText.Get()) {
        text->SetText(std::to_string(Resource->Count));
        Pulse(text->transform());
    }
    if (engine::Image* icon = Icon.Get()) Pulse(icon->transform());
}
