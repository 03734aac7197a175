/*
 * Rasterises vector shapes into RGBA textures and checks the result by reading single bytes back,
 * mostly alpha. The tests go from the bottom up: one shape through VectorSprite, the distance
 * function that tells inside from outside, the named drawings held by SpriteLibrary, then an Image
 * that cuts a library sprite down to a radial sweep. SpriteLibrary::Instance() is shared by the
 * tests of the process, so a name registered in one test can still be there in another.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/sprite_shapes.h"
#include "engine/ui/vector_sprite.h"

namespace {
using engine::SpriteLibrary;
using engine::TextureData;

// Pixels are stored row by row, four bytes each with alpha last: (32, 32) in a 64-wide texture is
// byte (32 * 64 + 32) * 4 + 3 = 8323. There is no range check, so x and y must lie inside the
// texture.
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
    // Pixel (6, 6) is the close call: its centre lies about 36 pixels from the middle of the disc,
    // whose radius is 32.
    for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}, {6, 6}}) EXPECT_EQ(AlphaAt(t, x, y), 0);
    // The rim is anti-aliased: some pixels are partly covered.
    int partial = 0;
    // Row 5 cuts the disc near its top, where the rim crosses at a slant around x = 14 and x = 50.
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
    // The band is centred on halfSize and corner is its full width. This point is 0.4 from the
    // middle, right on the centre line, so it is half of 0.1 deep.
    EXPECT_NEAR(engine::VectorSprite::Distance(ring, {0.9f, 0.5f}), -0.05f, 1e-5f);
    engine::VectorSprite::Shape tri;
    tri.kind = Kind::Polygon;
    tri.points = {{0.5f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    EXPECT_LT(engine::VectorSprite::Distance(tri, {0.5f, 0.8f}), 0.0f);
    EXPECT_GT(engine::VectorSprite::Distance(tri, {0.05f, 0.05f}), 0.0f);
    // The bottom edge runs along y = 1, so the nearest point is straight above and the distance is
    // 1.2 - 1.0.
    EXPECT_NEAR(engine::VectorSprite::Distance(tri, {0.5f, 1.2f}), 0.2f, 1e-5f);
    engine::VectorSprite::Shape box;
    box.halfSize = {0.5f, 0.25f};
    box.corner = 0.1f;
    // The depth at the centre is set by the shorter half side, 0.25. Rounding the corners does not
    // change it, nor the distance straight out from the middle of a side.
    EXPECT_NEAR(engine::VectorSprite::Distance(box, {0.5f, 0.5f}), -0.25f, 1e-5f);
    EXPECT_NEAR(engine::VectorSprite::Distance(box, {1.2f, 0.5f}), 0.2f, 1e-5f);
}

size_t OpaquePixels(const TextureData& t) {
    size_t opaque = 0;
    for (size_t i = 3; i < t.rgba.size(); i += 4) opaque += t.rgba[i] == 255;
    return opaque;
}

// The engine draws plain shapes only; pictures are the game's to register.
TEST(SpriteLibraryTest, TheEnginesShapesRasterToSomethingVisible) {
    SpriteLibrary& lib = SpriteLibrary::Instance();
    const std::vector<std::string> shapes = {"Arrow",  "Back", "Check",   "Circle", "Cross",
                                             "Panel",  "Play", "Rays",    "Ring",   "RoundedRect",
                                             "Square", "Star", "Triangle"};
    std::vector<std::string> names = lib.Names();
    // Drops what other tests registered, such as "TestDisc", so the result does not depend on test
    // order. What is left must match in order too.
    std::erase_if(names, [](const std::string& n) { return n.starts_with("Test"); });
    EXPECT_EQ(names, shapes);
    for (const std::string& name : shapes) {
        if (name == "Rays") continue;  // a glow, nowhere opaque
        auto tex = lib.Texture(name);
        ASSERT_TRUE(tex) << name;
        EXPECT_EQ(tex->width, SpriteLibrary::kTextureSize);
        // Four bytes make a pixel, so the bound is a tenth of the pixels.
        EXPECT_GT(OpaquePixels(*tex), tex->rgba.size() / 4 / 10) << name << " covers almost nothing";
        // Compares the handles, not the pixels: a second lookup must return the very same texture.
        EXPECT_EQ(lib.Texture(name), tex) << "rasterised once";
    }
    engine::LogCapture cap;
    EXPECT_FALSE(lib.Texture("NoSuchSprite"));
    EXPECT_TRUE(cap.Contains("NoSuchSprite"));
}

TEST(SpriteLibraryTest, ARegisteredDrawingKeepsItsColoursAndIsReplacedByName) {
    const auto disc = [](glm::vec4 color) {
        engine::VectorSprite s;
        s.Add(engine::sprite_shapes::Disc({0.5f, 0.5f}, 0.45f, color));
        return s;
    };
    SpriteLibrary& lib = SpriteLibrary::Instance();
    // First byte (red) of pixel (64, 64) in a texture 128 pixels wide; blue is two bytes on. A
    // different texture width would move this off the middle.
    const size_t mid = (size_t(64) * 128 + 64) * 4;
    lib.Register("TestDisc", disc({1.0f, 0.8f, 0.2f, 1.0f}));
    auto tex = lib.Texture("TestDisc");
    ASSERT_TRUE(tex);
    EXPECT_GT(tex->rgba[mid], tex->rgba[mid + 2]) << "gold, not a white mask";
    lib.Register("TestDisc", disc({1.0f, 0.8f, 0.2f, 1.0f}));
    EXPECT_EQ(lib.Texture("TestDisc"), tex) << "the same drawing again is not rasterised again";
    lib.Register("TestDisc", disc({0.2f, 0.4f, 1.0f, 1.0f}));
    auto replaced = lib.Texture("TestDisc");
    ASSERT_TRUE(replaced);
    EXPECT_LT(replaced->rgba[mid], replaced->rgba[mid + 2]) << "the new drawing, not the old texture";
}

TEST(SpriteLibraryTest, RadialFillClearsThePixelsPastTheSweep) {
    engine::Image image;
    image.Sprite = "Square";
    image.Fill = engine::FillMethod::Radial;
    image.FillAmount = 0.25f;  // twelve to three o'clock: the top-right quarter
    auto tex = image.Texture();
    ASSERT_TRUE(tex);
    const int n = tex->width;
    // Row 0 is the top, so for n = 128 this reads (96, 32), the middle of the top-right quarter.
    // The next two read the top-left and bottom-right quarters.
    EXPECT_EQ(AlphaAt(*tex, n * 3 / 4, n / 4), 255);
    EXPECT_EQ(AlphaAt(*tex, n / 4, n / 4), 0);
    EXPECT_EQ(AlphaAt(*tex, n * 3 / 4, n * 3 / 4), 0);
    image.FillAmount = 1.0f;
    EXPECT_EQ(AlphaAt(*image.Texture(), n / 4, n / 4), 255);
}

}  // namespace
