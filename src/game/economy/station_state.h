#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace engine {
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

class Resource;
class UpgradeData;

// What every production station keeps: its capacity and pace from two upgrades, the label of what
// it makes, the effect an upgrade plays, the production timer and the periodic save.
class StationState {
public:
    static constexpr float SAVE_INTERVAL = 10.0f;

    // A stock's label: its resource's icon and "count / max".
    struct Label {
        engine::Ref<engine::Image> Icon;
        engine::Ref<engine::Text> CountText;

        void ShowIcon(const Resource* resource) const;
        void ShowCount(int32_t count, int32_t max) const;
    };

    engine::Ref<UpgradeData> MaxCountData;
    engine::Ref<UpgradeData> IncrementData;
    Label Output;
    engine::Ref<engine::ParticleSystem> UpgradePS;
    float timer = 0;

    // The capacity upgrade's value times `scale`, rounded up; 0 without the upgrade.
    int32_t MaxCount(float scale = 1.0f) const;
    float IncrementInterval() const;
    void PlayUpgradeEffect() const;

    // True when a unit is due, IncrementInterval after the last, and `canProduce()` allows it;
    // the interval then starts again.
    template <class CanProduce>
    bool Tick(CanProduce&& canProduce) {
        const float now = engine::Time::time();
        if (now <= timer + IncrementInterval() || !canProduce()) return false;
        timer = now;
        return true;
    }

    // Runs `save` and saves the resources every SAVE_INTERVAL seconds.
    static engine::Routine RepeatedSave(std::function<void()> save);
};
