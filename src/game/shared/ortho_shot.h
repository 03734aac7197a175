#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/rect_transform.h"

// An orthographic shot, turned as `rotation`, that shows world points whole inside a rectangle of
// the screen: the camera's place and the half height it sees. It looks from `offset` beside the
// points' middle (the distance only keeps the shot in front of the clip planes), and sees at least
// `closestSize`, more when the points need it.
struct OrthoShot {
    glm::vec3 position{0.0f};
    float size = 0.0f;

    // `area` is in pixels of a `screen` of that size, (0, 0) top-left. No points: the offset from
    // the origin at the closest size.
    static OrthoShot Framing(const std::vector<glm::vec3>& points, const glm::quat& rotation,
                             const glm::vec3& offset, const engine::UiRect& area, glm::vec2 screen,
                             float closestSize);
};
