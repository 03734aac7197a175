/*
 * Grows the object from zero past full size and back on each enabling; without tweens its scale is
 * left alone.
 */
#include "game/city/buildable.h"

#include "engine/tween/tweens.h"

void Buildable::OnEnable() {
    if (!engine::Tweens::Find()) return;
    transform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(transform(), 1.0f, kPopTime).SetEase(engine::Ease::OutBack);
}

void Buildable::OnDestroy() {
    if (engine::Tweens::Find()) engine::Tweens::Kill(transform());
}
