#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

namespace engine {
class Image;
class ParticleSystem;
}  // namespace engine

// Up to three key icons for the keys the player holds; a newly arrived key pops in.
class KeyPanel final : public engine::Behaviour {
public:
    static constexpr int MAX_SHOWN = 3;
    static constexpr int PARTICLES = 50;
    static constexpr float POP_SECONDS = 1.0f;

    std::vector<engine::Ref<engine::Image>> keys;
    engine::Ref<engine::ParticleSystem> ps;
    int32_t Count = 0;
    // Off for a panel that shows other keys than the saved ones (the chests dialog's own).
    bool FollowsSavedKeys = true;

    static void Describe(engine::Fields<KeyPanel>& f);

    void OnKeysChanged();
    void SetKeyCount(int32_t count);
    void Animate();

private:
    void Awake() override;
    void Start() override { OnKeysChanged(); }
    void OnDestroy() override;

    engine::Subscription _keysChanged;
};
