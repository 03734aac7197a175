/*
 * Shows a "+N" pop-up: Show takes a copy from the pool, and Initialize fills in the text and icon,
 * turns it to the view and builds one tween sequence that pops, lifts and fades it, then gives it
 * back. Copies are reused, so alpha, scale and position are set again on each start.
 */
#include "game/player/pickable_canvas.h"

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "game/shared/game_pool.h"

namespace {
constexpr float kRiseTimeMin = 0.35f;
constexpr float kRiseTimeMax = 0.4f;
constexpr float kPopTime = 0.1f;
}  // namespace

void PickableCanvas::Describe(engine::Fields<PickableCanvas>& f) {
    f.Inherit<PoolableObject>();
    f.Field("CanvasGroup", &PickableCanvas::CanvasGroup);
    f.Field("CountText", &PickableCanvas::CountText);
    f.Field("Image", &PickableCanvas::Image);
}

PickableCanvas* PickableCanvas::Show(const glm::vec3& startPos, int32_t count, const std::string& sprite) {
    GamePool* pool = GamePool::Instance();
    engine::GameObject* gob = pool ? pool->Spawn(TEMPLATE_NAME) : nullptr;
    PickableCanvas* canvas = gob ? gob->GetComponent<PickableCanvas>() : nullptr;
    if (canvas) canvas->Initialize(startPos, count, sprite);
    return canvas;
}

void PickableCanvas::Initialize(const glm::vec3& startPos, int32_t count, const std::string& sprite) {
    if (engine::Text* text = CountText.Get()) text->SetText("+" + std::to_string(count));
    if (engine::Image* image = Image.Get()) image->Sprite = sprite;
    engine::Transform& t = transform();
    t.SetPosition(startPos);
    // A sequence left from an earlier start would keep moving this copy and could despawn it
    // midway.
    seq.Kill();
    if (const engine::Camera* camera = engine::Camera::Main()) {
        const engine::Transform& view = camera->transform();
        // Looks along the camera's forward direction rather than at the camera, so pop-ups
        // anywhere on screen lie parallel to the view.
        t.LookAt(startPos + view.Forward(), view.Up());
    }
    if (engine::CanvasGroup* group = CanvasGroup.Get()) group->SetAlpha(1.0f);
    // Zero scale also hides the pop-up during the random start delay.
    t.SetLocalScale(glm::vec3(0.0f));
    if (!engine::Tweens::Find()) return;

    // The fade captures its own reference and tests it on each step, in case the group is gone by
    // then.
    engine::Ref<engine::CanvasGroup> group = CanvasGroup;
    seq = engine::Tweens::Sequence(this);
    seq.Insert(0.0f, engine::Tweens::LocalMoveBy(t, {0.0f, RISE, 0.0f},
                                                 engine::Random::Range(kRiseTimeMin, kRiseTimeMax))
                         .SetEase(engine::Ease::OutBack));
    seq.Insert(0.0f, engine::Tweens::Scale(t, 1.0f, kPopTime));
    // The fade runs from 0.6 to 1.0 seconds and the return comes at 1.5, or up to 1.7 with the
    // longest start delay.
    seq.Insert(FADE_AT, engine::Tweens::Value(
                            1.0f, 0.0f, FADE_TIME,
                            [group](float a) {
                                if (group) group->SetAlpha(a);
                            },
                            this));
    seq.InsertCallback(LIFE_TIME, [this] {
        if (GamePool* pool = GamePool::Instance())
            pool->Despawn(&gameObject());
        else
            gameObject().SetActive(false);
    });
    seq.SetDelay(engine::Random::Range(0.0f, MAX_START_DELAY));
}

void PickableCanvas::OnDespawned() {
    seq.Kill();
}
