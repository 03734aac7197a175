#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/core/field_codecs.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"

namespace engine {

class ParticleSystem;

// Paints the particle system on its own object as sprites on the canvas instead of in the world:
// below a screen-space canvas the system's world units are screen pixels, so its speeds and sizes
// are given in pixels. The particles' colours are tinted by Color.
class ParticleImage final : public Graphic {
public:
    std::string Sprite = "Circle";
    glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};

    static void Describe(Fields<ParticleImage>& f);

    glm::vec4 GetColor() const override { return Color; }
    void SetColor(const glm::vec4& c) override { Color = c; }
    void Paint(DrawList2D& out, const PaintContext& ctx) const override;

private:
    void Awake() override;
    void OnDestroy() override;

    ParticleSystem* system_ = nullptr;
};

}  // namespace engine
