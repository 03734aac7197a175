/*
 * Registers a polyline's settings as named fields and yields its points in world space.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/transform.h"

namespace engine {

void LineRenderer::Describe(Fields<LineRenderer>& f) {
    f.Field("Points", &LineRenderer::Points);
    f.Field("Width", &LineRenderer::Width);
    f.Field("Color", &LineRenderer::Color);
    f.Field("Loop", &LineRenderer::Loop);
    f.Field("UseWorldSpace", &LineRenderer::UseWorldSpace);
}

// Returns a new vector each time, in the same order. Loop is not applied here: the first point is
// not repeated.
std::vector<glm::vec3> LineRenderer::WorldPoints() const {
    if (UseWorldSpace) return Points;
    std::vector<glm::vec3> out;
    out.reserve(Points.size());
    for (const glm::vec3& p : Points) out.push_back(transform().TransformPoint(p));
    return out;
}

}  // namespace engine
