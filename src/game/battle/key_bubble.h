#pragma once

#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace engine {
class Image;
}

class ButtonBase;

namespace TD {

// A floating key over the battle view while a key waits (KeyReward): it shows once a key world's
// first wave is won, and a tap flies it to the battle key panel for one key.
class KeyBubble final : public engine::Behaviour {
public:
    static constexpr float PANEL_SCALE_SECONDS = 0.3f;
    static constexpr float FLY_SECONDS = 0.7f;
    static constexpr float SHRINK_AT = 0.6f;
    static constexpr float SHRINK_SECONDS = 1.0f;
    static constexpr float KEY_AT = 0.65f;

    engine::Ref<engine::Image> bubble;
    engine::Ref<engine::Image> key;
    engine::Ref<ButtonBase> button;

    static void Describe(engine::Fields<KeyBubble>& f);

    void OnButtonClicked();
    // A won wave: the battle has stored any key it offers; the bubble floats up for it.
    void OnWaveWon();
    bool IsOffered() const;

private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Offer();
    engine::Routine OfferAgain();
    void CollectKey();
    engine::Routine Idle();

    bool _collecting = false;
    glm::vec3 _restPosition{0.0f};
    engine::Subscription _waveWon;
    engine::Subscription _tapped;
};

}  // namespace TD
