/*
 * Forwards each building step to Tweens under the sequence's key, the handle itself holding no
 * entries. When Tweens::Find() gives null the step is dropped, and the handle still returns itself
 * so that chained calls work.
 */
#include "engine/tween/sequence.h"

#include "engine/tween/tweens.h"

namespace engine {

Sequence& Sequence::Append(Tween tween) {
    if (Tweens* t = Tweens::Find()) t->Place(key_, tween.Key(), Tweens::Placement::Append, 0);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (Tweens* t = Tweens::Find()) t->Place(key_, tween.Key(), Tweens::Placement::Join, 0);
    return *this;
}

Sequence& Sequence::Insert(float at, Tween tween) {
    if (Tweens* t = Tweens::Find()) t->Place(key_, tween.Key(), Tweens::Placement::Insert, at);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Tweens* t = Tweens::Find()) t->AppendInterval(key_, seconds);
    return *this;
}

// Shares PlaceCallback with InsertCallback: true with a time of 0 here, false with the given time
// there.
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (Tweens* t = Tweens::Find()) t->PlaceCallback(key_, 0, true, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (Tweens* t = Tweens::Find()) t->PlaceCallback(key_, at, false, std::move(fn));
    return *this;
}

}  // namespace engine
