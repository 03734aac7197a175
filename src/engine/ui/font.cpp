/*
 * Turns a TrueType file into a ready glyph atlas and answers the layout questions text drawing
 * asks. Load does all the baking up front: it reads the file, takes the vertical metrics, packs
 * the glyphs and expands them into an RGBA texture. GlyphFor, Kerning and Measure then read those
 * results, in units of the bake size until Measure scales to the requested one. DecodeUtf8 stands
 * apart and supplies the code points they take.
 */
#include "engine/ui/font.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

#include "engine/core/log.h"

namespace engine {
namespace {
constexpr int kFirstChar = 32;
// 224 characters, codes 32 to 255, so the last one lands in the last slot of the 256-entry glyph
// table.
constexpr int kCharCount = 256 - kFirstChar;

std::unique_ptr<Font> LoadOnce(const char* file) {
    const std::string path = Font::FontDirectory() + "/" + file;
    std::unique_ptr<Font> font = Font::Load(path);
    if (!font) Log::Error("Font not readable: {} (install fonts-dejavu-core)", path);
    return font;
}
}  // namespace

std::string Font::FontDirectory() {
    if (const char* dir = std::getenv("TIMBERHOLD_FONT_DIR"); dir && *dir) return dir;
    return "/usr/share/fonts/truetype/dejavu";
}

Font* Font::Regular() {
    // The static is initialised on the first call, so a failed load is remembered as null and
    // neither retried nor logged again.
    static std::unique_ptr<Font> font = LoadOnce("DejaVuSans.ttf");
    return font.get();
}

Font* Font::Bold() {
    static std::unique_ptr<Font> font = LoadOnce("DejaVuSans-Bold.ttf");
    return font.get();
}

std::unique_ptr<Font> Font::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::unique_ptr<Font> font(new Font());
    // The font info keeps pointers into these bytes and Kerning reads through them later, so the
    // buffer must live unchanged as long as the font does.
    font->file_.assign(std::istreambuf_iterator<char>(in), {});
    auto info = std::make_shared<stbtt_fontinfo>();
    if (!stbtt_InitFont(info.get(), font->file_.data(), stbtt_GetFontOffsetForIndex(font->file_.data(), 0)))
        return nullptr;
    font->info_ = info;
    font->scale_ = stbtt_ScaleForPixelHeight(info.get(), kBakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info.get(), &ascent, &descent, &gap);
    font->ascent_ = float(ascent) * font->scale_;
    // Descent is negative below the baseline, so subtracting it adds its depth. The scale maps
    // ascent minus descent to kBakeSize, which makes the line height 64 plus the scaled gap.
    font->lineHeight_ = float(ascent - descent + gap) * font->scale_;

    std::vector<unsigned char> alpha(size_t(kAtlasSize) * kAtlasSize);
    std::vector<stbtt_packedchar> packed(kCharCount);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, alpha.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr)) return nullptr;
    const bool ok = stbtt_PackFontRange(&pc, font->file_.data(), 0, kBakeSize, kFirstChar, kCharCount,
                                        packed.data()) != 0;
    stbtt_PackEnd(&pc);
    // Packing reports failure when a glyph finds no room in the atlas; the whole font is then
    // refused. The check follows PackEnd so the packer's memory is freed either way.
    if (!ok) return nullptr;

    for (int i = 0; i < kCharCount; ++i) {
        const stbtt_packedchar& p = packed[size_t(i)];
        Glyph& g = font->glyphs_[size_t(kFirstChar + i)];
        g.offset = {p.xoff, p.yoff};
        g.size = {p.xoff2 - p.xoff, p.yoff2 - p.yoff};
        g.uvMin = glm::vec2(p.x0, p.y0) / float(kAtlasSize);
        g.uvMax = glm::vec2(p.x1, p.y1) / float(kAtlasSize);
        g.advance = p.xadvance;
    }
    auto atlas = std::make_shared<TextureData>();
    atlas->width = atlas->height = kAtlasSize;
    atlas->rgba.resize(alpha.size() * 4);
    for (size_t i = 0; i < alpha.size(); ++i) {
        // White everywhere with coverage in alpha lets a tint colour the text without darkening
        // its soft edges.
        atlas->rgba[i * 4 + 0] = atlas->rgba[i * 4 + 1] = atlas->rgba[i * 4 + 2] = 255;
        atlas->rgba[i * 4 + 3] = alpha[i];
    }
    font->atlas_ = atlas;
    return font;
}

const Font::Glyph& Font::GlyphFor(char32_t c) const {
    // Slots below 32 are never baked, so control characters such as a newline also become '?'
    // here.
    if (c < char32_t(kFirstChar) || c > 255) c = U'?';
    return glyphs_[size_t(c)];
}

float Font::Kerning(char32_t a, char32_t b) const {
    return float(stbtt_GetCodepointKernAdvance(static_cast<stbtt_fontinfo*>(info_.get()), int(a), int(b))) *
           scale_;
}

float Font::Measure(std::u32string_view line, float size) const {
    float pen = 0.0f;
    for (size_t i = 0; i < line.size(); ++i) {
        pen += GlyphFor(line[i]).advance;
        // Kerning belongs to a pair, so the last character adds just its advance.
        if (i + 1 < line.size()) pen += Kerning(line[i], line[i + 1]);
    }
    return pen * size / kBakeSize;
}

std::u32string Font::DecodeUtf8(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a character.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        const bool truncated = extra > 0 && i + size_t(extra) >= s.size();
        if (extra < 0 || truncated) {
            out.push_back(U'?');
            // Skipping a single byte lets decoding pick up again at the next valid lead byte.
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte. For C3 A9, extra is 1, the mask 0x1F
        // leaves 3, and 3 * 64 + 0x29 gives 233, é.
        char32_t cp = extra == 0 ? c : char32_t(c & (0x3F >> extra));
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

}  // namespace engine
