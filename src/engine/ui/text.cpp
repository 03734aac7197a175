/*
 * Draws a label by laying out its string with TextLayout and appending a quad for each placed
 * glyph to the draw list. Paint lays out in screen pixels, FontSize times the canvas scale, while
 * PreferredWidth runs the same layout in reference pixels. Neither keeps its result, so a changed
 * field takes effect at the next call.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/render/draw_2d.h"
#include "engine/ui/text_layout.h"

namespace engine {
namespace {
const Font* FaceOf(const Text& t) {
    return t.Bold ? Font::Bold() : Font::Regular();
}
}  // namespace

Text::Text() {
    // Labels rarely take touches; one that should (a tappable word) sets it in content.
    RaycastTarget = false;
}

void Text::SetText(std::string value) {
    Value = std::move(value);
}

void Text::Describe(Fields<Text>& f) {
    f.Inherit<Graphic>();
    f.Field("Value", &Text::Value);
    f.Field("FontSize", &Text::FontSize);
    f.Field("Color", &Text::Color);
    f.Field("Alignment", &Text::Alignment);
    f.Field("Bold", &Text::Bold);
    f.Field("Outline", &Text::Outline);
    f.Field("OutlineColor", &Text::OutlineColor);
    f.Field("OutlineWidth", &Text::OutlineWidth);
}

float Text::PreferredWidth() const {
    const Font* font = FaceOf(*this);
    if (!font) return 0.0f;
    // An empty rectangle will do, because line widths come from measuring the text and not from
    // the rectangle or the alignment.
    const TextLayout::Result r = TextLayout::Layout(*font, Value, FontSize, {}, TextAlignment::TopLeft);
    return r.lineWidths.empty() ? 0.0f : *std::max_element(r.lineWidths.begin(), r.lineWidths.end());
}

void Text::Paint(DrawList2D& out, const PaintContext& ctx) const {
    const Font* font = FaceOf(*this);
    const float pixelSize = FontSize * ctx.scale;
    if (!font || Value.empty() || pixelSize < 1.0f) return;
    const TextLayout::Result layout = TextLayout::Layout(*font, Value, pixelSize, ctx.pose.rect, Alignment);
    // Appends the whole label once, moved by `shift`; a fully transparent colour appends nothing.
    auto emit = [&](glm::vec2 shift, glm::vec4 color) {
        color.a *= ctx.alpha;
        if (color.a <= 0.0f) return;
        for (const TextLayout::PlacedGlyph& g : layout.glyphs) {
            Quad2D& q = out.quads.emplace_back(
                Quad2D{g.min + shift, g.max + shift, g.uvMin, g.uvMax, color, font->Atlas()});
            ctx.Turn(q);
        }
    };
    if (Outline && OutlineWidth > 0.0f) {
        const float w = OutlineWidth * ctx.scale;
        // The 0.7 steps approximate 1/√2, so diagonal copies lie about as far out as straight
        // ones: for w = 6 they move 4.2 on each axis, 5.94 in all.
        const glm::vec2 dirs[8] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                                   {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
        // The outline fades with the text, so a label faded out leaves no dark rim behind.
        glm::vec4 outline = OutlineColor;
        outline.a *= Color.a;
        for (glm::vec2 d : dirs) emit(d * w, outline);
    }
    // Comes last so that the face covers the outline copies.
    emit({0.0f, 0.0f}, Color);
}

}  // namespace engine
