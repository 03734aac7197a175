/*
 * Reads the model's own scale once, before anything can shrink it, so that both ways of showing
 * the building end at that size.
 */
#include "game/city/building.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

void Building::Describe(engine::Fields<Building>& f) {
    f.Field("previewScaleMultiplier", &Building::previewScaleMultiplier);
    f.Field("previewTemplate", &Building::previewTemplate);
}

void Building::Awake() {
    Model();
}

engine::Transform* Building::Model() {
    if (!found_) {
        // Set before the child check, so a building without children is not searched again.
        found_ = true;
        if (transform().ChildCount() > 0) {
            previewChild = transform().GetChild(0);
            defaultPreviewChildScale = previewChild->LocalScale();
        }
    }
    return previewChild.Get();
}

void Building::Show() {
    engine::Transform* model = Model();
    if (!model) return;
    // A pop still running would go on changing the scale after it is set below.
    if (engine::Tweens::Find()) engine::Tweens::Kill(*model);
    model->SetLocalScale(defaultPreviewChildScale);
}

void Building::ShowAnimated() {
    engine::Transform* model = Model();
    if (!model || !engine::Tweens::Find()) return Show();
    engine::Tweens::Kill(*model);
    model->SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(*model, defaultPreviewChildScale, kPopTime).SetEase(engine::Ease::OutBack);
}
