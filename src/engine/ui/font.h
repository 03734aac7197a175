#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/draw_2d.h"

namespace engine {

// A TrueType face baked once into a glyph atlas (Latin-1) at kBakeSize pixels; labels of any size
// scale the baked glyphs. The DejaVu faces are read at run time from the system font folder of
// the fonts-dejavu-core package (TIMBERHOLD_FONT_DIR overrides it).
class Font {
public:
    struct Glyph {
        glm::vec2 offset{0.0f};  // top-left of the bitmap from the pen, at kBakeSize, y down
        glm::vec2 size{0.0f};
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
        float advance = 0.0f;
    };

    static constexpr float kBakeSize = 64.0f;
    static constexpr int kAtlasSize = 1024;

    // Null when the face cannot be read (logged once).
    static Font* Regular();
    static Font* Bold();
    static std::string FontDirectory();

    static std::unique_ptr<Font> Load(const std::string& path);

    // Unknown characters fall back to '?'.
    const Glyph& GlyphFor(char32_t c) const;
    float Ascent() const { return ascent_; }  // at kBakeSize
    float LineHeight() const { return lineHeight_; }
    float Kerning(char32_t a, char32_t b) const;
    std::shared_ptr<const TextureData> Atlas() const { return atlas_; }

    // Width of one line at `size` pixels.
    float Measure(std::u32string_view line, float size) const;

    static std::u32string DecodeUtf8(std::string_view s);

private:
    Font() = default;
    std::vector<unsigned char> file_;
    std::shared_ptr<void> info_;  // stbtt_fontinfo
    std::array<Glyph, 256> glyphs_{};
    std::shared_ptr<const TextureData> atlas_;
    float ascent_ = 0.0f;
    float lineHeight_ = 0.0f;
    float scale_ = 1.0f;
};

}  // namespace engine
