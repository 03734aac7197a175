/*
 * Checks text from measuring a string to the quads a Text component paints. The layout tests call
 * Font and TextLayout directly with a rectangle in pixels, while the last test runs a real canvas
 * through the interface fixture and inspects its draw list. Tests that need glyphs are skipped
 * when the font is not installed. Expected positions are worked out from Font::Measure, so they
 * hold without fixed glyph widths.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_test_fixture.h"

namespace {
using engine::Font;
using engine::TextAlignment;
using engine::TextLayout;
using engine::UiRect;

// Dereferences without a check, so it may only be called once Font::Regular() is known to be
// non-null. REQUIRE_FONT keeps that order.
const Font& RegularOrSkip() {
    static const Font* font = Font::Regular();
    return *font;
}

// This is a macro because GTEST_SKIP returns from the function it stands in; inside a helper it
// would leave only the helper and the test would run on. It also declares font, so it can be used
// once per scope and not as the body of an unbraced if.
#define REQUIRE_FONT()                                                                     \
    if (!Font::Regular()) GTEST_SKIP() << "DejaVu Sans not installed (fonts-dejavu-core)"; \
    const Font& font = RegularOrSkip()

TEST(TextLayoutTest, LineWidthGrowsWithTextAndSize) {
    REQUIRE_FONT();
    const float one = font.Measure(U"W", 40);
    const float three = font.Measure(U"WWW", 40);
    EXPECT_GT(one, 10.0f);
    EXPECT_NEAR(three, 3 * one, 0.5f);  // no kerning between equal capitals worth the name
    EXPECT_NEAR(font.Measure(U"Wood 120", 80), 2 * font.Measure(U"Wood 120", 40), 0.01f);
    EXPECT_LT(font.Measure(U"i", 40), font.Measure(U"m", 40));
    // The atlas holds real glyph pixels.
    const auto atlas = font.Atlas();
    ASSERT_TRUE(atlas);
    // Values strictly between 0 and 255 come from soft glyph edges, so an atlas that is blank or
    // all solid fails.
    EXPECT_TRUE(
        std::any_of(atlas->rgba.begin(), atlas->rgba.end(), [](uint8_t v) { return v > 0 && v < 255; }));
}

TEST(TextLayoutTest, AlignmentPlacesLinesInTheRect) {
    REQUIRE_FONT();
    // The pairs are the minimum and maximum corners, not a position and a size: the rectangle is
    // 800 wide, with its middle at x = 500.
    const UiRect rect{{100, 100}, {900, 400}};
    struct Case {
        TextAlignment align;
        float expectedStart;  // of a line of width w: computed below
        int column;
    };
    const float w = font.Measure(U"Hello", 50);
    const Case cases[] = {{TextAlignment::Left, 100.0f, 0},
                          {TextAlignment::Center, 500.0f - w / 2, 1},
                          {TextAlignment::Right, 900.0f - w, 2},
                          {TextAlignment::TopRight, 900.0f - w, 2},
                          {TextAlignment::BottomLeft, 100.0f, 0}};
    for (const Case& c : cases) {
        const TextLayout::Result r = TextLayout::Layout(font, "Hello", 50, rect, c.align);
        ASSERT_EQ(r.lineStarts.size(), 1u);
        EXPECT_NEAR(r.lineStarts[0], c.expectedStart, 0.01f) << int(c.align);
        ASSERT_FALSE(r.glyphs.empty());
        // A glyph's quad need not begin or end exactly where the measured line does, so five
        // pixels of slack are allowed on both sides.
        EXPECT_GE(r.glyphs.front().min.x, c.expectedStart - 5.0f);
        EXPECT_LE(r.glyphs.back().max.x, c.expectedStart + w + 5.0f);
    }
    // Vertically: top sits below the rect's top, bottom ends above its bottom, centre in between.
    auto top = TextLayout::Layout(font, "Hello", 50, rect, TextAlignment::Top);
    auto mid = TextLayout::Layout(font, "Hello", 50, rect, TextAlignment::Center);
    auto bottom = TextLayout::Layout(font, "Hello", 50, rect, TextAlignment::Bottom);
    EXPECT_GE(top.glyphs[0].min.y, 100.0f);
    EXPECT_LT(top.glyphs[0].min.y, mid.glyphs[0].min.y);
    EXPECT_LT(mid.glyphs[0].min.y, bottom.glyphs[0].min.y);
    EXPECT_LE(bottom.glyphs[0].max.y, 400.0f);
}

TEST(TextLayoutTest, LinesBreakOnNewlinesAndAlignEachOnItsOwn) {
    REQUIRE_FONT();
    const UiRect rect{{0, 0}, {1000, 500}};
    const auto r = TextLayout::Layout(font, "Wide line here\nab", 40, rect, TextAlignment::Center);
    ASSERT_EQ(r.lineWidths.size(), 2u);
    EXPECT_GT(r.lineWidths[0], r.lineWidths[1]);
    // Each line must be centred by its own width. If the block were placed as one, the short
    // second line would start level with the first and miss 500.
    EXPECT_NEAR(r.lineStarts[0] + r.lineWidths[0] / 2, 500.0f, 0.01f);
    EXPECT_NEAR(r.lineStarts[1] + r.lineWidths[1] / 2, 500.0f, 0.01f);
    // LineHeight is given at the bake size, so it is scaled by 40 / kBakeSize before being counted
    // twice, once for each line.
    EXPECT_NEAR(r.height, 2 * font.LineHeight() * 40 / Font::kBakeSize, 0.01f);
    // Spaces take room but draw nothing: 12 visible glyphs + 2.
    EXPECT_EQ(r.glyphs.size(), 14u);
}

TEST(TextLayoutTest, Utf8DecodesLatin1AndReplacesBrokenBytes) {
    // The bytes c3 a9 carry the bits 00011 and 101001, which join to 0xE9. The z also ends the hex
    // escape, which would otherwise swallow any hex digit after it.
    EXPECT_EQ(Font::DecodeUtf8("a\xc3\xa9z"), U"a\u00e9z");
    EXPECT_EQ(Font::DecodeUtf8("\xe2\x82\xac"), U"\u20ac");
    // A lead byte with nothing after it becomes one question mark, and the character before it is
    // kept.
    EXPECT_EQ(Font::DecodeUtf8("x\xc3"), U"x?");
}

using TextPaint = ui_test::UiFixture;

TEST_F(TextPaint, LabelScalesWithTheCanvasAndDrawsItsOutlineFirst) {
    if (!Font::Regular() || !Font::Bold()) GTEST_SKIP() << "DejaVu fonts not installed";
    engine::Canvas& canvas = MakeCanvas();
    engine::RectTransform& r =
        MakeRect("Label", canvas.transform(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {800, 200}, {0, 0});
    auto* text = r.gameObject().AddComponent<engine::Text>();
    text->Value = "120";
    text->FontSize = 60;
    Frame();
    engine::DrawList2D full;
    canvas.Paint(full);
    ASSERT_EQ(full.quads.size(), 3u);
    const float fullWidth = full.quads.back().max.x - full.quads.front().min.x;

    // Both sides of the screen are halved, so the shape stays the same and the text should come
    // out at half its width.
    engine::Screen::SetDisplaySize(540, 960);
    Frame();
    engine::DrawList2D half;
    canvas.Paint(half);
    ASSERT_EQ(half.quads.size(), 3u);
    EXPECT_NEAR(half.quads.back().max.x - half.quads.front().min.x, fullWidth / 2, 1.0f);

    // No Frame() runs between these changes and the paint, so Paint itself has to pick up new
    // outline, colour and weight settings.
    text->Outline = true;
    text->OutlineColor = {0, 0, 0, 1};
    text->Color = {1, 1, 0, 1};
    half.Clear();
    canvas.Paint(half);
    // Each glyph is drawn nine times, eight outline copies and the fill, which makes 27 quads for
    // three digits. The fill must come last or the outline would cover it.
    ASSERT_EQ(half.quads.size(), 3u * 9u);
    EXPECT_EQ(half.quads.front().color, glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(half.quads.back().color, glm::vec4(1, 1, 0, 1));
    EXPECT_EQ(half.quads.back().texture, Font::Regular()->Atlas());
    text->Bold = true;
    half.Clear();
    canvas.Paint(half);
    EXPECT_EQ(half.quads.back().texture, Font::Bold()->Atlas());
}

}  // namespace
