#pragma once

#include <glm/vec4.hpp>

#include "engine/tween/tween_record.h"
#include "engine/tween/tween_timeline.h"

namespace engine {

class Transform;

// Reads and writes the property a tween animates. Values travel as vec4: positions, scales and
// angles in xyz, rotations on the short arc as a quaternion (x, y, z, w), custom values packed by
// their getter and setter. Custom getters and setters are user code, so callers pass a record
// they do not mind being left stale if that code grows the pool.
class TweenWriter {
public:
    // The property's current value, in the form the tween stores it.
    static glm::vec4 Read(const TweenRecord& r, TweenExtras& x, const Transform* tf);
    // Fixes start and end from the value read when the tween begins.
    static void Capture(TweenRecord& r, TweenExtras& x, const glm::vec4& current);
    // Writes the value at that point of the timeline.
    static void Write(const TweenRecord& r, TweenExtras& x, Transform* tf, const TweenTimeline::Point& p);

private:
    static void Store(const TweenRecord& r, TweenExtras& x, Transform* tf, glm::vec4 v);
    static void WriteOffset(const TweenRecord& r, Transform* tf, const glm::vec3& offset);
    static void BuildShakePath(const TweenRecord& r, TweenExtras& x);
};

}  // namespace engine
