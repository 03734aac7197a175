#pragma once

#include <cstdint>

#include "engine/core/object.h"

namespace engine {

class Transform;

// What a tween writes to or lives for, held weakly. A game object and its transform are distinct
// targets: killing the tweens of a transform leaves the value tweens and sequences the object
// owns alone.
struct TweenTarget {
    enum class Kind : uint8_t { None, GameObject, Behaviour, Other };

    Handle handle;
    Kind kind = Kind::None;
    bool transform = false;

    static TweenTarget Of(const Transform& t);
    static TweenTarget Of(const Object* o);

    bool IsSet() const { return kind != Kind::None; }
    // Destroyed, or marked for destruction at the end of this frame. An unset target never dies.
    bool Dead(const Registry& registry) const;
    // The transform while its object lives; null for other targets.
    Transform* ResolveTransform(const Registry& registry) const;

    friend bool operator==(const TweenTarget& a, const TweenTarget& b) {
        return a.kind == b.kind && a.handle == b.handle && a.transform == b.transform;
    }
};

}  // namespace engine
