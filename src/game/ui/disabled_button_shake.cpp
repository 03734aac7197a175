/*
 * Ends any shake still running on the button before starting a new one, so quick repeated taps
 * don't stack.
 */
#include "game/ui/disabled_button_shake.h"

#include "engine/tween/tweens.h"

void DisabledButtonShake::Shake() {
    if (!engine::Tweens::Find()) return;
    engine::Tweens::Kill(transform(), true);
    engine::Tweens::ShakeRotation(transform(), {0.0f, 0.0f, 30.0f}, 1.0f, 10.0f, 90.0f, true);
}
