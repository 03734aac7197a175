/*
 * Each setter looks the tween up by its key and writes to the stored record; when the lookup finds
 * nothing, the call changes nothing and still returns the handle, so chains go on.
 */
#include "engine/tween/tween.h"

#include "engine/tween/tweens.h"

namespace engine {

Tween& Tween::SetEase(Ease ease, float overshoot) {
    Tweens* t = Tweens::Find();
    if (TweenRecord* r = t ? t->TweenOf(key_) : nullptr) {
        r->ease = ease;
        r->overshoot = overshoot;
        // Otherwise a curve set earlier would keep its precedence over this ease.
        r->curveEase = false;
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    Tweens* t = Tweens::Find();
    if (TweenRecord* r = t ? t->TweenOf(key_) : nullptr) {
        r->curveEase = true;
        TweenExtras& x = t->tweens_.Extras(key_.index);
        x.sharedCurve = t->ShareCurve(curve);
        if (!x.sharedCurve) x.curve = curve;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    Tweens* t = Tweens::Find();
    if (TweenRecord* r = t ? t->TweenOf(key_) : nullptr) r->relative = relative;
    return *this;
}

}  // namespace engine
