/*
 * Checks sprite drawing at three levels: the signed distance of a single hand-built shape, the
 * pixels it rasterises to, and the finished textures that SpriteLibrary and Image hand out. Shapes
 * are placed in a unit square with its middle at (0.5, 0.5), while the pixel checks read RGBA
 * bytes by index. The library tests share one SpriteLibrary instance, so a texture made in one
 * test may already be there in the next.
 */
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/vector_sprite.h"

namespace {
using engine::SpriteLibrary;
using engine::TextureData;

// Rows are packed without padding, four bytes to a pixel with alpha last. In a 64-wide texture,
// pixel (1, 32) is number 32 * 64 + 1 = 2049, so its alpha is byte 8199. Nothing checks the range,
// so callers must keep x and y inside the texture.
uint8_t AlphaAt(const TextureData& t, int x, int y) {
    return t.rgba[(size_t(y) * size_t(t.width) + size_t(x)) * 4 + 3];
}

TEST(VectorSpriteTest, CircleCoversTheMiddleAndLeavesCornersClear) {
    engine::VectorSprite circle;
    engine::VectorSprite::Shape s;
    s.kind = engine::VectorSprite::ShapeKind::Circle;
    s.halfSize = {0.5f, 0.5f};
    circle.Add(s);
    const TextureData t = circle.Rasterize(64, 64);
    ASSERT_EQ(t.rgba.size(), 64u * 64u * 4u);
    EXPECT_EQ(AlphaAt(t, 32, 32), 255);
    EXPECT_EQ(AlphaAt(t, 1, 32), 255) << "the edge midpoint is inside";
    // Pixel (6, 6) is the tight case: even its nearest corner is 25 pixels from the middle on both
    // axes, about 35.4 away, against a radius of 32.
    for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}, {6, 6}}) EXPECT_EQ(AlphaAt(t, x, y), 0);
    // The rim is anti-aliased: some pixels are partly covered.
    int partial = 0;
    // Row 5 cuts the circle at a slant, near x = 14 and x = 50, so pixels there are only partly
    // inside.
    for (int x = 0; x < 64; ++x) partial += AlphaAt(t, x, 5) > 0 && AlphaAt(t, x, 5) < 255;
    EXPECT_GT(partial, 0);
}

TEST(VectorSpriteTest, DistancesHaveTheRightSignAndSize) {
    using Kind = engine::VectorSprite::ShapeKind;
    engine::VectorSprite::Shape ring;
    ring.kind = Kind::Ring;
    ring.halfSize = {0.4f, 0.4f};
    ring.corner = 0.1f;
    EXPECT_GT(engine::VectorSprite::Distance(ring, {0.5f, 0.5f}), 0.0f) << "a ring's middle is empty";
    // The point is 0.4 from the middle, exactly on the ring's radius. The result of -0.05 is half
    // of corner, so for a ring that field is the full thickness of the band. Negative means
    // inside.
    EXPECT_NEAR(engine::VectorSprite::Distance(ring, {0.9f, 0.5f}), -0.05f, 1e-5f);
    engine::VectorSprite::Shape tri;
    tri.kind = Kind::Polygon;
    tri.points = {{0.5f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    EXPECT_LT(engine::VectorSprite::Distance(tri, {0.5f, 0.8f}), 0.0f);
    EXPECT_GT(engine::VectorSprite::Distance(tri, {0.05f, 0.05f}), 0.0f);
    EXPECT_NEAR(engine::VectorSprite::Distance(tri, {0.5f, 1.2f}), 0.2f, 1e-5f);
    engine::VectorSprite::Shape box;
    box.halfSize = {0.5f, 0.25f};
    box.corner = 0.1f;
    // The nearest edges are above and below, 0.25 away, and rounding the corners does not change
    // that. The next point is past the right edge at x = 1.0, by 0.2.
    EXPECT_NEAR(engine::VectorSprite::Distance(box, {0.5f, 0.5f}), -0.25f, 1e-5f);
    EXPECT_NEAR(engine::VectorSprite::Distance(box, {1.2f, 0.5f}), 0.2f, 1e-5f);
}

TEST(SpriteLibraryTest, EveryNamedSpriteRastersToSomethingVisible) {
    SpriteLibrary& lib = SpriteLibrary::Instance();
    for (const char* name :
         {"Square", "RoundedRect", "Panel", "Circle", "Ring", "Triangle", "Star", "Coin", "Gem", "WoodLog",
          "Arrow", "Check", "UpgradeBoots", "UpgradeAxe", "UpgradeGrip", "UpgradeSwing"}) {
        auto tex = lib.Texture(name);
        ASSERT_TRUE(tex) << name;
        EXPECT_EQ(tex->width, SpriteLibrary::kTextureSize);
        size_t opaque = 0;
        for (size_t i = 3; i < tex->rgba.size(); i += 4) opaque += tex->rgba[i] == 255;
        // Dividing by 4 turns bytes into pixels and by 10 takes a tenth of them: at 128 by 128
        // more than 1638 pixels must be fully opaque.
        EXPECT_GT(opaque, tex->rgba.size() / 4 / 10) << name << " covers almost nothing";
        EXPECT_EQ(lib.Texture(name), tex) << "rasterised once";
    }
    // The coin is gold, not a white mask.
    auto coin = lib.Texture("Coin");
    // The 128 is the row length written out, so it has to follow kTextureSize. The index lands on
    // the red byte, and two further on is blue.
    const size_t mid = (size_t(64) * 128 + 64) * 4;
    EXPECT_GT(coin->rgba[mid], coin->rgba[mid + 2]);
    // The capture has to exist before the failing lookup, or the message would be logged unseen.
    engine::LogCapture cap;
    EXPECT_FALSE(lib.Texture("NoSuchSprite"));
    EXPECT_TRUE(cap.Contains("NoSuchSprite"));
}

// The upgrade pictures are told apart at a glance: any two differ over a good part of their area,
// and none is the sword the dialog starts with.
TEST(SpriteLibraryTest, UpgradeIconsDifferFromEachOtherAndFromTheSword) {
    SpriteLibrary& lib = SpriteLibrary::Instance();
    const char* names[] = {"UpgradeBoots", "UpgradeAxe", "UpgradeGrip", "UpgradeSwing", "Sword"};
    for (size_t a = 0; a < std::size(names); ++a)
        for (size_t b = a + 1; b < std::size(names); ++b) {
            const auto ta = lib.Texture(names[a]), tb = lib.Texture(names[b]);
            ASSERT_TRUE(ta && tb);
            size_t differ = 0;
            // A pixel's difference is its largest over the four channels. Alpha counts too, so a
            // pixel opaque in one picture and clear in the other differs by 255. Both textures are
            // indexed by the size of the first, so they must be equally large.
            for (size_t i = 0; i < ta->rgba.size(); i += 4) {
                int d = 0;
                for (size_t c = 0; c < 4; ++c)
                    d = std::max(d, std::abs(int(ta->rgba[i + c]) - int(tb->rgba[i + c])));
                differ += d > 64;
            }
            EXPECT_GT(differ, ta->rgba.size() / 4 / 5) << names[a] << " and " << names[b];
        }
}

TEST(SpriteLibraryTest, RadialFillClearsThePixelsPastTheSweep) {
    engine::Image image;
    image.Sprite = "Square";
    image.Fill = engine::FillMethod::Radial;
    image.FillAmount = 0.25f;  // twelve to three o'clock: the top-right quarter
    auto tex = image.Texture();
    ASSERT_TRUE(tex);
    const int n = tex->width;
    // With n = 128 the samples are (96, 32), (32, 32) and (96, 96): the middles of the top-right,
    // top-left and bottom-right quarters, since row 0 is the top.
    EXPECT_EQ(AlphaAt(*tex, n * 3 / 4, n / 4), 255);
    EXPECT_EQ(AlphaAt(*tex, n / 4, n / 4), 0);
    EXPECT_EQ(AlphaAt(*tex, n * 3 / 4, n * 3 / 4), 0);
    image.FillAmount = 1.0f;
    // The same Image is asked again, so a texture kept from the 0.25 fill would fail here.
    EXPECT_EQ(AlphaAt(*image.Texture(), n / 4, n / 4), 255);
}

}  // namespace
