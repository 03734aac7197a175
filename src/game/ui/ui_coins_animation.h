#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

// A burst of currency icons that scatter from the centre and fly to a counter. The icons are a
// fixed pool of children; a burst uses at most that many whatever the amount.
class UICoinsAnimation final : public engine::Behaviour {
public:
    static constexpr float kScatterStagger = 0.036f;
    static constexpr float kScatterTime = 0.2f;
    static constexpr float kPopScale = 0.7f;
    static constexpr float kPopTime = 0.1f;
    static constexpr float kFlyStagger = 0.024f;
    static constexpr float kFlyTime = 0.4f;
    static constexpr float kShrinkTime = 0.2f;
    static constexpr float kBuzzStagger = 0.035f;
    static constexpr float kBuzzAt = 0.8f;

    std::vector<engine::Ref<engine::GameObject>> coins;

    static void Describe(engine::Fields<UICoinsAnimation>& f);

    // Flies min(icons, amount) icons to where `target` is now, scattering within `radius`.
    void Animate(const engine::Transform& target, int amount, float radius);
    // When icon i reaches the target (counters tick on it).
    engine::Event<int> IconArrived;

    static float FlyStart(int n, int i) {
        return float(n) * kScatterStagger + kScatterTime + float(i) * kFlyStagger;
    }
    static float ShrinkStart(int n, int i) {
        return float(n) * kScatterStagger + 0.7f + float(i) * kFlyStagger;
    }
};
