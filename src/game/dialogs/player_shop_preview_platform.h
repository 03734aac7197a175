#pragma once

#include <array>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "game/core/singleton_behaviour.h"
#include "game/dialogs/skin_preview_active_inactive.h"

// The stand on which the shop and the level-completed dialog show a helmet; its camera draws
// over the interface only while one of them is open.
class PlayerShopPreviewPlatform final : public SingletonBehaviour<PlayerShopPreviewPlatform> {
public:
    engine::Ref<engine::GameObject> cam;
    engine::Ref<SkinPreview_ActiveInactive> skinPreviewActiveInactive;
    const std::array<std::string, 4> ANIMS{"Dance1", "Dance2", "Dance3", "Dance4"};

    static void Describe(engine::Fields<PlayerShopPreviewPlatform>& f);

    void EnableForShop() { SetCamera(true); }
    void EnableForLevelCompleted() { SetCamera(true); }
    void DisableCamera() { SetCamera(false); }
    void PlayRandomAnimation() {}

private:
    void SingletonAwake() override { SetCamera(false); }
    void SetCamera(bool on);
};
