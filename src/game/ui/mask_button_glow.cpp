/*
 * Sweeps the glint from its placed x to the mirrored x and jumps back for each loop.
 */
#include "game/ui/mask_button_glow.h"

#include "engine/tween/tweens.h"

void MaskButtonGlow::Describe(engine::Fields<MaskButtonGlow>& f) {
    f.Field("leftX", &MaskButtonGlow::leftX);
    f.Field("rightX", &MaskButtonGlow::rightX);
}

void MaskButtonGlow::Start() {
    // The placed position sets both ends, whatever the fields held before: -120 sweeps to 120.
    leftX = transform().LocalPosition().x;
    rightX = -leftX;
    if (!engine::Tweens::Find()) return;
    engine::Tweens::LocalMoveX(transform(), rightX, kSweepTime).SetLoops(-1, engine::LoopType::Restart);
}
