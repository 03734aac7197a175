/*
 * Launches a pooled object on a straight tween and, from Update, hands it back to the game pool
 * once its deadline has passed.
 */
#include "game/shared/movable_poolable.h"

#include "engine/core/time.h"
#include "engine/math/easing.h"
#include "engine/tween/tweens.h"
#include "game/shared/game_pool.h"

namespace {
constexpr float kDistance = 5.0f;
constexpr float kSlideSeconds = 0.75f;
}  // namespace

void MovablePoolable::Initialize(const glm::vec3& dir) {
    timer = engine::Time::time() + LifeTime;
    engine::Tweens::Kill(transform(), true);
    engine::Tweens::MoveBy(transform(), dir * kDistance, kSlideSeconds).SetEase(engine::Ease::Linear);
}

void MovablePoolable::Describe(engine::Fields<MovablePoolable>& f) {
    f.Inherit<PoolableObject>();
    f.Field("LifeTime", &MovablePoolable::LifeTime);
}

void MovablePoolable::Update() {
    // timer is not reset on return, so a reused copy needs Initialize before its next Update or it
    // goes straight back.
    if (engine::Time::time() <= timer) return;
    if (GamePool* pool = GamePool::Instance()) pool->Despawn(&gameObject());
}
