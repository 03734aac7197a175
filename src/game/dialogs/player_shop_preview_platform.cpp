/*
 * Binds the stand's camera and helmet preview by name and switches the camera object, doing
 * nothing when none is bound.
 */
#include "game/dialogs/player_shop_preview_platform.h"

void PlayerShopPreviewPlatform::Describe(engine::Fields<PlayerShopPreviewPlatform>& f) {
    f.Field("cam", &PlayerShopPreviewPlatform::cam);
    f.Field("skinPreviewActiveInactive", &PlayerShopPreviewPlatform::skinPreviewActiveInactive);
}

void PlayerShopPreviewPlatform::SetCamera(bool on) {
    if (engine::GameObject* camera = cam.Get()) camera->SetActive(on);
}
