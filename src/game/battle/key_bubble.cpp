/*
 * Shows a tappable bubble while KeyReward has a key pending and turns a tap into one collected
 * key. Start and every won wave check the pending count and call Offer, which puts the bubble back
 * in its resting pose. A tap plays one timed sequence whose callback collects the key, and
 * OfferAgain then checks the count again. The _collecting flag spans the whole run from tap to
 * OfferAgain, so taps and won waves in between change nothing. Idle runs beside all this and only
 * animates the key icon.
 */
#include "game/battle/key_bubble.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/battle/tower_defense.h"
#include "game/rules/key_reward.h"
#include "game/shared/content_warning.h"
#include "game/ui/button_base.h"
#include "game/ui/button_base_event_trigger.h"
#include "game/ui/key_panel.h"
#include "game/ui/ui_mgr.h"

namespace TD {

namespace {

// Null when the image reference is empty, so callers can skip a missing bubble with one test.
engine::GameObject* BubbleObject(const engine::Ref<engine::Image>& bubble) {
    engine::Image* image = bubble.Get();
    return image ? &image->gameObject() : nullptr;
}

}  // namespace

void KeyBubble::Describe(engine::Fields<KeyBubble>& f) {
    f.Field("bubble", &KeyBubble::bubble);
    f.Field("key", &KeyBubble::key);
    f.Field("button", &KeyBubble::button);
    f.Op("OnButtonClicked", &KeyBubble::OnButtonClicked);
}

// The resting place is read here, before any flight has moved the bubble, because Offer returns it
// there each time. The bubble then stays hidden until a key is pending.
void KeyBubble::Awake() {
    if (engine::Image* image = bubble.Get()) _restPosition = image->transform().LocalPosition();
    if (engine::GameObject* g = BubbleObject(bubble)) g->SetActive(false);
    ButtonBase* b = button.Get();
    ButtonBaseEventTrigger* trigger = b ? b->gameObject().GetComponent<ButtonBaseEventTrigger>() : nullptr;
    if (trigger)
        _tapped = trigger->Add(engine::PointerEventType::PointerUp, [this] { OnButtonClicked(); });
    else
        ContentWarning(gameObject(), "KeyBubble", "no button with a ButtonBaseEventTrigger to tap");
    // The event is static and the callback holds this, so OnDestroy must drop the subscription.
    _waveWon = TD::TowerDefense::WaveWinEvent.Subscribe([this] { OnWaveWon(); });
}

// A key may already be pending before this bubble has heard of any won wave.
void KeyBubble::Start() {
    StartRoutine(Idle());
    if (KeyReward::Pending() > 0) Offer();
}

void KeyBubble::OnDestroy() {
    _waveWon.Reset();
    _tapped.Reset();
}

bool KeyBubble::IsOffered() const {
    const engine::GameObject* g = BubbleObject(bubble);
    return g && g->ActiveSelf() && !_collecting;
}

// A win during a collection is passed over without losing its key: OfferAgain reads the pending
// count itself when the collection ends.
void KeyBubble::OnWaveWon() {
    if (!_collecting && !IsOffered() && KeyReward::Pending() > 0) Offer();
}

void KeyBubble::Offer() {
    engine::Image* image = bubble.Get();
    if (!image) return;
    // A tween still running from the last flight or shrink would pull the bubble away from the
    // pose set below.
    engine::Tweens::Kill(image->transform());
    image->transform().SetLocalPosition(_restPosition);
    image->transform().SetLocalScale(glm::vec3(1.0f));
    image->gameObject().SetActive(true);
    _collecting = false;
    if (ButtonBase* b = button.Get()) b->SetButtonEnabled(true);
}

// The flag is set before anything else, so a second call during the flight cannot collect twice.
// Without a panel the bubble shrinks where it stands, and the key is still collected.
void KeyBubble::OnButtonClicked() {
    if (_collecting || !IsOffered()) return;
    _collecting = true;
    if (ButtonBase* b = button.Get()) b->SetButtonEnabled(false);
    UIMgr* ui = UIMgr::Instance();
    KeyPanel* panel = ui ? ui->duringBattleKeyPanel.Get() : nullptr;
    engine::Image* image = bubble.Get();
    engine::Sequence s = engine::Tweens::Sequence(this);
    if (panel) s.Insert(0, engine::Tweens::Scale(panel->transform(), 1.0f, PANEL_SCALE_SECONDS));
    if (image && panel)
        s.Insert(0, engine::Tweens::Move(image->transform(), panel->transform().Position(), FLY_SECONDS)
                        .SetEase(engine::Ease::OutSine));
    if (image)
        s.Insert(
            SHRINK_AT,
            engine::Tweens::Scale(image->transform(), 0.0f, SHRINK_SECONDS).SetEase(engine::Ease::OutBack));
    // Counted from the tap, the flight runs from 0 to 0.7 s and the shrink from 0.6 to 1.6 s. The
    // key lands at 0.65 s, just before the flight's end.
    s.InsertCallback(KEY_AT, [this] { CollectKey(); });
}

void KeyBubble::CollectKey() {
    // The key and the lowered count land together: a kill gives the key once or offers it again.
    KeyReward::Collect();
    UIMgr* ui = UIMgr::Instance();
    if (KeyPanel* panel = ui ? ui->duringBattleKeyPanel.Get() : nullptr) panel->Animate();
    if (engine::GameObject* g = BubbleObject(bubble)) g->SetActive(false);
    StartRoutine(OfferAgain());
}

// Another key still waiting floats up once this one's shrink has played out.
engine::Routine KeyBubble::OfferAgain() {
    // The callback ran at 0.65 s, so waiting 0.6 + 1.0 - 0.65 = 0.95 s reaches 1.6 s, the shrink's
    // end. Until then _collecting keeps the bubble from being offered.
    co_await engine::WaitForSeconds{SHRINK_AT + SHRINK_SECONDS - KEY_AT};
    _collecting = false;
    if (KeyReward::Pending() > 0) Offer();
}

// A shake, a wobble and a breath, looped; the shake's direction is drawn anew each time round.
engine::Routine KeyBubble::Idle() {
    const engine::Ref<engine::Image> icon = key;
    // The breath's size and its two durations are drawn once per run of this routine and stay the
    // same in every round.
    const float s1 = engine::Random::Range(1.03f, 1.1f);
    const float d1 = engine::Random::Range(0.5f, 0.7f);
    const float d2 = engine::Random::Range(0.3f, 0.5f);
    const float rotations[][2] = {{-5, 0.2f}, {5, 0.3f}, {-2, 0.2f}, {2, 0.2f}, {0, 0.1f}};
    for (;;) {
        engine::Image* image = icon.Get();
        // The reference is read again each round, so the routine ends by itself once the icon is
        // gone.
        if (!image) co_return;
        engine::Transform& t = image->transform();
        engine::Sequence loop = engine::Tweens::Sequence(this);
        const glm::vec3 strength(engine::Random::Range(-10.0f, 10.0f), engine::Random::Range(-10.0f, 10.0f),
                                 0.0f);
        loop.Insert(0, engine::Tweens::ShakePosition(t, strength, 0.7f, 10, 90, true));
        float length = 0;
        for (const auto& r : rotations) {
            loop.Append(engine::Tweens::LocalRotate(t, {0.0f, 0.0f, r[0]}, r[1]));
            length += r[1];
        }
        loop.Append(engine::Tweens::Scale(t, s1, d1));
        loop.Append(engine::Tweens::Scale(t, 1.0f, d2));
        // The five turns add up to 0.2 + 0.3 + 0.2 + 0.2 + 0.1 = 1.0 s; with d1 and d2 the wait
        // comes to between 1.8 and 2.2 s.
        co_await engine::WaitForSeconds{length + d1 + d2};
    }
}

}  // namespace TD
