/*
 * Fits points into a screen rectangle in two passes: a world-space box gives a provisional camera
 * place, then the points are measured along that camera's own right and up axes. The measured
 * extent sets the half height, and the camera slides within its own plane until the points' middle
 * meets the area's middle.
 */
#include "game/shared/ortho_shot.h"

#include <algorithm>

#include <glm/geometric.hpp>

OrthoShot OrthoShot::Framing(const std::vector<glm::vec3>& points, const glm::quat& rotation,
                             const glm::vec3& offset, const engine::UiRect& area, glm::vec2 screen,
                             float closestSize) {
    if (points.empty() || screen.x <= 0.0f || screen.y <= 0.0f) return {offset, closestSize};
    glm::vec3 low = points.front(), high = points.front();
    for (const glm::vec3& p : points) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const glm::vec3 start = (low + high) * 0.5f + offset;
    const glm::vec3 right = rotation * glm::vec3(1, 0, 0), up = rotation * glm::vec3(0, 1, 0);
    glm::vec2 viewLow{0.0f}, viewHigh{0.0f};
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 v{glm::dot(points[i] - start, right), glm::dot(points[i] - start, up)};
        // The first point seeds the bounds, since zero need not lie among them.
        viewLow = i ? glm::min(viewLow, v) : v;
        viewHigh = i ? glm::max(viewHigh, v) : v;
    }
    // The area as shares of the screen, y down; an empty one stands for the whole screen.
    glm::vec2 from = glm::clamp(area.min / screen, 0.0f, 1.0f),
              to = glm::clamp(area.max / screen, 0.0f, 1.0f);
    if (to.x <= from.x || to.y <= from.y) from = glm::vec2(0.0f), to = glm::vec2(1.0f);
    const float aspect = screen.x / screen.y;
    const glm::vec2 extent = viewHigh - viewLow;
    const float size = std::max(
        {closestSize, extent.x / (2.0f * aspect * (to.x - from.x)), extent.y / (2.0f * (to.y - from.y))});
    // Where the area's middle lies from the screen's, in world units of that shot.
    const glm::vec2 areaMiddle = (from + to) * 0.5f;
    // On a 200x100 screen with the right half as area and points 4 wide and 2 high, size is 2 (for
    // a closestSize up to 2) and shift.x is 0.25 * 2 * 2 * 2 = 2: the camera goes 2 left.
    const glm::vec2 shift{(areaMiddle.x - 0.5f) * 2.0f * size * aspect, (0.5f - areaMiddle.y) * 2.0f * size};
    const glm::vec2 centre = (viewLow + viewHigh) * 0.5f - shift;
    return {start + right * centre.x + up * centre.y, size};
}
