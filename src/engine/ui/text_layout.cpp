/*
 * Walks a pen along each line and records a box for every glyph that has a bitmap. Layout decodes
 * and splits the text, finds the top of the block from the alignment's row, then the start of each
 * line from its column and measured width. The rectangle only anchors the text: longer lines run
 * past its edges.
 */
#include "engine/ui/text_layout.h"

namespace engine {
namespace {
// Starts with one line, so empty text still has the height of a line, and a final newline adds an
// empty one.
std::vector<std::u32string> SplitLines(const std::u32string& text) {
    std::vector<std::u32string> lines(1);
    for (char32_t c : text) {
        if (c == U'\n')
            lines.emplace_back();
        else if (c != U'\r')
            lines.back().push_back(c);
    }
    return lines;
}

// Column and Row rely on TextAlignment listing three columns per row: Right is 5, giving column 2
// and row 1.
int Column(TextAlignment a) {
    return int(a) % 3;  // 0 left, 1 centre, 2 right
}
int Row(TextAlignment a) {
    return int(a) / 3;  // 0 top, 1 middle, 2 bottom
}
}  // namespace

TextLayout::Result TextLayout::Layout(const Font& font, std::string_view utf8, float pixelSize,
                                      const UiRect& rect, TextAlignment alignment) {
    Result out;
    const float k = pixelSize / Font::kBakeSize;
    const float lineHeight = font.LineHeight() * k;
    const std::vector<std::u32string> lines = SplitLines(Font::DecodeUtf8(utf8));
    out.height = lineHeight * float(lines.size());

    float top = rect.min.y;
    if (Row(alignment) == 1) top = rect.Center().y - out.height * 0.5f;
    if (Row(alignment) == 2) top = rect.max.y - out.height;

    for (size_t i = 0; i < lines.size(); ++i) {
        const std::u32string& line = lines[i];
        const float width = font.Measure(line, pixelSize);
        float x = rect.min.x;
        if (Column(alignment) == 1) x = rect.Center().x - width * 0.5f;
        if (Column(alignment) == 2) x = rect.max.x - width;
        out.lineWidths.push_back(width);
        out.lineStarts.push_back(x);
        const float baseline = top + float(i) * lineHeight + font.Ascent() * k;
        for (size_t c = 0; c < line.size(); ++c) {
            const Font::Glyph& g = font.GlyphFor(line[c]);
            if (g.size.x > 0 && g.size.y > 0) {
                const glm::vec2 min(x + g.offset.x * k, baseline + g.offset.y * k);
                out.glyphs.push_back({min, min + g.size * k, g.uvMin, g.uvMax});
            }
            // A glyph without a bitmap, such as a space, still moves the pen.
            x += g.advance * k;
            if (c + 1 < line.size()) x += font.Kerning(line[c], line[c + 1]) * k;
        }
    }
    return out;
}

}  // namespace engine
