#pragma once

#include <cstdint>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class Resource;

// A heads-up counter of one resource that pulses on every change, shown once the world's unlock
// index reaches LevelActivation.
class ResourceView final : public engine::Behaviour {
public:
    static constexpr float POP_TIME = 0.35f;
    static constexpr float PULSE_SCALE = 1.25f;
    static constexpr float PULSE_TIME = 0.2f;
    static constexpr float FIRST_TEXT_DELAY = 1.0f;

    ::Resource* Resource = nullptr;
    engine::Ref<engine::Text> CountText;
    engine::Ref<engine::Image> Icon;
    int32_t LevelActivation = 0;

    static void Describe(engine::Fields<ResourceView>& f);

    void CheckActivation();
    void UpdateText();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Subscription _onWorldLoaded;
    engine::Subscription _onNewUnlock;
    engine::Subscription _onCountChanged;
};
