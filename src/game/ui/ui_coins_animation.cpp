/*
 * Plays a burst of pooled icons: Animate gives each icon its own sequence that scatters it, flies
 * it to the target and shrinks it, raising IconArrived on arrival.
 */
#include "game/ui/ui_coins_animation.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/tween/tweens.h"
#include "game/services/vibration_mgr.h"

void UICoinsAnimation::Describe(engine::Fields<UICoinsAnimation>& f) {
    f.Field("coins", &UICoinsAnimation::coins);
    f.Event("IconArrived", &UICoinsAnimation::IconArrived);
}

void UICoinsAnimation::Animate(const engine::Transform& target, int amount, float radius) {
    const int n = std::min(int(coins.size()), amount);
    // Without a tween system nothing moves and IconArrived is not raised, so a counter cannot rely
    // on it then.
    if (n <= 0 || !engine::Tweens::Find()) return;
    const glm::vec3 destination = target.Position();
    for (int i = 0; i < n; ++i) {
        engine::GameObject* icon = coins[size_t(i)].Get();
        // An empty slot is skipped but still counted in n, so fewer than n arrivals can follow.
        if (!icon) continue;
        engine::Transform& t = icon->transform();
        t.SetLocalPosition(glm::vec3(0.0f));
        icon->SetActive(true);
        const glm::vec2 scatter = engine::Random::InsideUnitCircle() * radius;
        // Earlier bursts keep running on purpose: a quick second burst overlaps the first.
        engine::Sequence s = engine::Tweens::Sequence(icon);
        s.Insert(float(i) * kScatterStagger,
                 engine::Tweens::LocalMove(t, glm::vec3(scatter, 0.0f), kScatterTime));
        s.Insert(float(i) * kScatterStagger, engine::Tweens::Scale(t, kPopScale, kPopTime));
        engine::Ref<UICoinsAnimation> self(this);
        // With n = 10, icon 0 flies at 0.56 s and arrives at 0.96 s; the last scatter has ended at
        // 0.524 s.
        s.Insert(FlyStart(n, i), engine::Tweens::Move(t, destination, kFlyTime).OnComplete([self, i] {
            if (self) self->IconArrived.Raise(i);
        }));
        s.Insert(ShrinkStart(n, i), engine::Tweens::Scale(t, 0.0f, kShrinkTime));
        s.InsertCallback(float(i) * kBuzzStagger + kBuzzAt,
                         [] { VibrationMgr::VibrateTransient(0.2f, 0.3f); });
    }
}
