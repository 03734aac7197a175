#include "engine/render/circle_renderer.h"

namespace engine {

void CircleRenderer::Describe(Fields<CircleRenderer>& f) {
    f("Radius", &CircleRenderer::Radius)("Width", &CircleRenderer::Width)("Color", &CircleRenderer::Color)(
        "Segments", &CircleRenderer::Segments);
}

}  // namespace engine
