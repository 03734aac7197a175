#pragma once

#include <functional>

#include "engine/tween/timeline_handle.h"
#include "engine/tween/tween.h"

namespace engine {

// Handle of a timeline of tweens and callbacks. The tweens placed in it are driven by it, not on
// their own; it can only be built before it starts playing.
class Sequence : public TimelineSettings<Sequence> {
public:
    Sequence() = default;

    // At the end of everything so far.
    Sequence& Append(Tween tween);
    // At the start of the tween appended, joined or inserted last.
    Sequence& Join(Tween tween);
    Sequence& Insert(float at, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

private:
    friend class Tweens;
    explicit Sequence(TimelineKey key) : TimelineSettings(key) {}
};

}  // namespace engine
