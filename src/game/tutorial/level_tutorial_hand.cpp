/*
 * Plays one looping tween sequence that moves, tilts and scales the hand while a glow ring grows
 * and fades. Awake puts hand and glow in their starting pose and then builds the sequence;
 * OnDestroy kills it, which matters because one of its callbacks holds this object's pointer.
 * Without a tween system the hand just stays at its rest position.
 */
#include "game/tutorial/level_tutorial_hand.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

void LevelTutorialHand::Describe(engine::Fields<LevelTutorialHand>& f) {
    f.Field("rt", &LevelTutorialHand::rt);
    f.Field("circleGlow", &LevelTutorialHand::circleGlow);
    f.Field("moveInEase", &LevelTutorialHand::moveInEase);
    f.Field("moveOutEase", &LevelTutorialHand::moveOutEase);
    f.Field("rotationInEase", &LevelTutorialHand::rotationInEase);
    f.Field("rotationOutEase", &LevelTutorialHand::rotationOutEase);
    f.Field("moveTime", &LevelTutorialHand::moveTime);
    f.Field("rotationTime", &LevelTutorialHand::rotationTime);
    f.Field("rotationStartTime", &LevelTutorialHand::rotationStartTime);
    f.Field("OverUI", &LevelTutorialHand::OverUI);
    f.Field("StartPos", &LevelTutorialHand::StartPos);
}

void LevelTutorialHand::Awake() {
    if (engine::Tweens::Find()) handSequence.Kill();
    ResetGlow();
    if (engine::RectTransform* r = rt.Get()) r->SetAnchoredPosition({0, REST_Y});
    transform().SetLocalPosition({0, REST_Y, 0});
    if (engine::Tweens::Find()) Build();
}

void LevelTutorialHand::OnDestroy() {
    if (engine::Tweens::Find()) handSequence.Kill();
}

void LevelTutorialHand::ResetGlow() const {
    engine::Image* glow = circleGlow.Get();
    if (!glow) return;
    glow->transform().SetLocalScale(glm::vec3(0.0f));
    glow->Color = {1, 1, 1, 1};
}

void LevelTutorialHand::Build() {
    using engine::Tweens;
    engine::Transform& t = transform();
    // Read before the new tweens run, so the release returns to the starting scale: 1 is pressed
    // to 0.95 and comes back to 1.
    const glm::vec3 scale = t.LocalScale();
    handSequence = Tweens::Sequence(&gameObject());
    // With the default times the hand moves in from 0 to 0.5 s and out until 1.0 s; the press
    // starts at 0.4 s, before the move in ends, and is released from 0.6 to 0.8 s.
    handSequence.Insert(0, Tweens::LocalMove(t, {0, 0, 0}, moveTime).SetEase(moveInEase))
        .Insert(moveTime, Tweens::LocalMove(t, {0, REST_Y, 0}, moveTime).SetEase(moveOutEase))
        .Insert(rotationStartTime,
                Tweens::LocalRotate(t, {PRESS_TILT, 0, 0}, rotationTime).SetEase(rotationInEase))
        .Insert(rotationStartTime,
                Tweens::Scale(t, scale * PRESS_SCALE, rotationTime).SetEase(rotationInEase))
        .Insert(rotationStartTime + rotationTime,
                Tweens::LocalRotate(t, {0, 0, 0}, rotationTime).SetEase(rotationOutEase))
        .Insert(rotationStartTime + rotationTime,
                Tweens::Scale(t, scale, rotationTime).SetEase(rotationOutEase));
    if (engine::Image* glow = circleGlow.Get()) {
        // The fade's getter and setter share a weak reference, so a glow destroyed early reads as
        // transparent and is not written.
        engine::Ref<engine::Image> ref(glow);
        handSequence.Insert(GLOW_GROW_AT, Tweens::Scale(glow->transform(), GLOW_SCALE, moveTime))
            .InsertCallback(GLOW_RESET_AT, [this] { ResetGlow(); })
            .Insert(GLOW_FADE_AT, Tweens::Fade([ref] { return ref ? ref->Color : glm::vec4(0.0f); },
                                               [ref](glm::vec4 c) {
                                                   if (engine::Image* g = ref.Get()) g->Color = c;
                                               },
                                               0.0f, GLOW_FADE_TIME, glow));
    }
    // At the default times a round with the glow lasts 1.5 s, the end of its fade (0.9 + 0.6).
    handSequence.SetLoops(-1);
}
