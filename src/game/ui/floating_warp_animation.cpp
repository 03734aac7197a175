/*
 * Starts two endless scale tweens, one per axis, each with its own duration and curve, so x and y
 * can fall out of step.
 */
#include "game/ui/floating_warp_animation.h"

#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "game/core/const.h"

void FloatingWarpAnimation::Start() {
    using Tarvex::Constants::Const;
    const auto* curves = Const::Curves();
    if (!curves) {
        engine::Log::Warning("FloatingWarpAnimation on \"{}\": no constants asset, no wobble",
                             gameObject().Name());
        return;
    }
    if (!engine::Tweens::Find()) return;
    engine::Transform& t = transform();
    // Relative, so the 1.0 adds to the scale at start: from 1.5 the tween aims at 2.5, shaped by
    // the curve.
    engine::Tweens::ScaleX(t, 1.0f, timeX).SetRelative().SetEase(curves->warpX).SetLoops(-1);
    engine::Tweens::ScaleY(t, 1.0f, timeY).SetRelative().SetEase(curves->warpY).SetLoops(-1);
}
