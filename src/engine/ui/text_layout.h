#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

// Places the glyphs of a label inside a rectangle: explicit line breaks only, each line aligned on
// its own, the block aligned vertically. Screen pixels, y down.
class TextLayout {
public:
    struct PlacedGlyph {
        glm::vec2 min, max;
        glm::vec2 uvMin, uvMax;
    };
    struct Result {
        std::vector<PlacedGlyph> glyphs;
        std::vector<float> lineWidths;
        std::vector<float> lineStarts;  // x of each line's pen start
        float height = 0.0f;
    };

    // `pixelSize` is the font size on the screen (reference size times canvas scale).
    static Result Layout(const Font& font, std::string_view utf8, float pixelSize, const UiRect& rect,
                         TextAlignment alignment);
};

}  // namespace engine
