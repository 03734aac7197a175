/*
 * Lists the ring's radius, width, colour and segment count by name for the type registry.
 */
#include "engine/render/circle_renderer.h"

namespace engine {

void CircleRenderer::Describe(Fields<CircleRenderer>& f) {
    f.Field("Radius", &CircleRenderer::Radius);
    f.Field("Width", &CircleRenderer::Width);
    f.Field("Color", &CircleRenderer::Color);
    f.Field("Segments", &CircleRenderer::Segments);
}

}  // namespace engine
