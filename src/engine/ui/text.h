#pragma once

#include <iterator>
#include <string>
#include <utility>

#include <glm/vec4.hpp>

#include "engine/core/field_codecs.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"

namespace engine {

// Where a label's lines sit inside its rectangle.
enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

template <>
struct EnumNames<TextAlignment> {
    static constexpr std::pair<const char*, TextAlignment> names[] = {
        {"TopLeft", TextAlignment::TopLeft},         {"Top", TextAlignment::Top},
        {"TopRight", TextAlignment::TopRight},       {"Left", TextAlignment::Left},
        {"Center", TextAlignment::Center},           {"Right", TextAlignment::Right},
        {"BottomLeft", TextAlignment::BottomLeft},   {"Bottom", TextAlignment::Bottom},
        {"BottomRight", TextAlignment::BottomRight},
    };
    static constexpr size_t count = std::size(names);
};

// A text label of the interface, set in DejaVu Sans (Bold picks the bold face). The outline is
// drawn behind the glyphs, OutlineWidth reference pixels wide.
class Text final : public Graphic {
public:
    std::string Value;
    float FontSize = 36.0f;  // pixels of the reference screen
    glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};
    TextAlignment Alignment = TextAlignment::Center;
    bool Bold = false;
    bool Outline = false;
    glm::vec4 OutlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float OutlineWidth = 3.0f;

    Text();

    const std::string& text() const { return Value; }
    void SetText(std::string value);

    static void Describe(Fields<Text>& f);

    glm::vec4 GetColor() const override { return Color; }
    void SetColor(const glm::vec4& c) override { Color = c; }
    void Paint(DrawList2D& out, const PaintContext& ctx) const override;
    // Width of the widest line in reference pixels; 0 without a font.
    float PreferredWidth() const;
};

}  // namespace engine
