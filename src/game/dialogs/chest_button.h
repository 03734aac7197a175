#pragma once

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/tween/sequence.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/storage.h"
#include "game/ui/button_base.h"
#include "game/ui/ui_coins_animation.h"

class ChestButton;

// What a chest needs of the dialog it sits in, which holds the keys and the round.
class ChestOwner {
public:
    virtual ~ChestOwner() = default;
    virtual int32_t KeysToSpend() const = 0;
    virtual void OnChestButtonClicked(ChestButton& chest) = 0;
};

// One chest of the chests dialog: wobbles while closed, opens on a tap that costs a key.
class ChestButton final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> wrapperClosed;
    engine::Ref<engine::GameObject> wrapperOpenedGems;
    engine::Ref<engine::GameObject> wrapperOpenedSkin;
    engine::Ref<engine::Image> skinImage;
    engine::Ref<engine::Image> closedChest;
    engine::Ref<UICoinsAnimation> uiGemsAnimation;
    engine::Ref<engine::Text> gemsCountText;
    engine::Ref<ButtonBase> button;
    engine::Ref<engine::GameObject> glow;
    engine::Ref<engine::ParticleSystem> psDots;
    engine::Ref<engine::ParticleSystem> psAura;

    ChestOwner* owner = nullptr;
    bool Activated = false;
    // Filled for the prize chest too, where the skin is given instead.
    int32_t GemsCount = 0;
    bool HasSkin = false;
    // This and skinIdToUnlock count only while HasSkin is true.
    Skin* skin = nullptr;
    int32_t skinIdToUnlock = 0;
    engine::Sequence seq;

    static void Describe(engine::Fields<ChestButton>& f);

    void Initialize();
    void OnButtonClick();

protected:
    void Awake() override;
    void OnDestroy() override;
};
