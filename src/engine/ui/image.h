#pragma once

#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include <glm/vec4.hpp>

#include "engine/core/field_codecs.h"
#include "engine/core/type_registry.h"
#include "engine/render/draw_2d.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial };

template <>
struct EnumNames<FillMethod> {
    static constexpr std::pair<const char*, FillMethod> names[] = {
        {"None", FillMethod::None},
        {"Horizontal", FillMethod::Horizontal},
        {"Vertical", FillMethod::Vertical},
        {"Radial", FillMethod::Radial},
    };
    static constexpr size_t count = std::size(names);
};

// A tinted sprite of the vector sprite library (flat colour when Sprite is empty). Horizontal and
// vertical fills crop from the left / bottom; radial fill sweeps clockwise from the top.
class Image final : public Graphic {
public:
    std::string Sprite;
    glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};
    FillMethod Fill = FillMethod::None;
    float FillAmount = 1.0f;

    static void Describe(Fields<Image>& f);

    glm::vec4 GetColor() const override { return Color; }
    void SetColor(const glm::vec4& c) override { Color = c; }
    void Paint(DrawList2D& out, const PaintContext& ctx) const override;

    // The rasterised sprite (null for flat colour or an unknown name); radial fills get their own.
    std::shared_ptr<const TextureData> Texture() const;

private:
    mutable std::shared_ptr<const TextureData> radial_;
    mutable float radialAmount_ = -1.0f;
    mutable std::string radialSprite_;
};

}  // namespace engine
