// Renders small scenes offscreen (Mesa, no display) and reads the PNG back.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#define STB_IMAGE_STATIC
// The decoder's SSE paths do not build against the precompiled headers; tests need no speed here.
#define STBI_NO_SIMD
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/core/runtime.h"
#include "engine/platform/internal/sdl_window.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/circle_renderer.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"

namespace fs = std::filesystem;

namespace {

// A decoded frame with four bytes a pixel, rows running from the top down without padding. Empty
// pixel data means that loading failed.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Pixel (x, y) starts at byte (y * width + x) * 4 and its alpha is left out. In a frame 540
    // wide, (270, 480) starts at (480 * 540 + 270) * 4 = 1037880. The point must lie inside a
    // loaded image.
    glm::ivec3 At(int x, int y) const {
        const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

Image LoadPng(const fs::path& path) {
    Image img;
    int channels = 0;
    // The final 4 makes the decoder return RGBA whatever the file stores; channels receives the
    // file's own count, which is not needed here.
    stbi_uc* data = stbi_load(path.c_str(), &img.width, &img.height, &channels, 4);
    if (!data) return img;
    // The pixels are copied so that the decoder's buffer can be released straight away with its
    // own free function.
    img.rgba.assign(data, data + size_t(img.width) * size_t(img.height) * 4);
    stbi_image_free(data);
    return img;
}

// Each channel is compared on its own, not as a sum: with the default of 24, (231, 24, 0) still
// counts as (255, 0, 0). This absorbs small differences in rounding and blending.
bool Near(glm::ivec3 a, glm::ivec3 b, int tolerance = 24) {
    const glm::ivec3 d = glm::abs(a - b);
    return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

// Gives each test its own offscreen window, runtime and renderer. SetUp creates them in that
// order, because the renderer needs the window's GL context, and TearDown takes them down the
// other way round.
class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<engine::SdlWindow>();
        engine::SdlWindow::Config config;
        config.offscreen = true;
        std::string error;
        // Without GL the test is skipped, not failed. TearDown still runs then, with rt_ empty,
        // and resetting an empty pointer does nothing.
        if (!window_->Open(config, error)) GTEST_SKIP() << "no GL context here: " << error;
        engine::Screen::SetDisplaySize(1080, 1920);
        rt_ = std::make_unique<engine::Runtime>();
        renderer_ = &rt_->AddSystem<engine::Renderer>();
        renderer_->SetDrawableSize(window_->DrawableSize());
        // The process id in the name keeps test runs side by side from overwriting each other's
        // picture.
        shot_ = fs::temp_directory_path() / ("timberhold-shot-" + std::to_string(::getpid()) + ".png");
    }
    void TearDown() override {
        rt_.reset();  // GL resources go while the context still exists
        window_.reset();
        fs::remove(shot_);
    }
    engine::Scene& scene() { return rt_->ActiveScene(); }
    // From 10 up and 10 back, a pitch of 45 degrees aims straight at the origin, so whatever
    // stands there lands in the middle of the frame at (270, 480).
    engine::Camera* MakeCamera(glm::vec4 background) {
        auto* go = scene().CreateObject("Main Camera", nullptr);
        go->SetTag("MainCamera");
        go->transform().SetPosition({0, 10, -10});
        go->transform().SetEulerAngles({45, 0, 0});
        auto* cam = go->AddComponent<engine::Camera>();
        cam->BackgroundColor = background;
        return cam;
    }
    // The colour is set on the renderer and not on the material, so meshes of different colours
    // can share one material. A null material selects the default one.
    engine::MeshRenderer* MakeMesh(engine::MeshKind kind, glm::vec3 position, glm::vec3 size, glm::vec4 color,
                                   engine::Material* material) {
        auto* r = scene().CreateObject("mesh", nullptr)->AddComponent<engine::MeshRenderer>();
        r->Kind = kind;
        r->Size = size;
        r->SharedMaterial = material;
        r->SetColor(color);
        r->transform().SetPosition(position);
        return r;
    }
    // Steps one frame, which draws the scene, then saves that frame and reads it back, so each
    // call also moves the game on by 1/60 s. The check has to be an EXPECT because ASSERT cannot
    // be used in a function that returns a value; a failed load shows up as an empty image.
    Image Render() {
        rt_->Step(1.0f / 60.0f);
        EXPECT_TRUE(renderer_->SaveScreenshot(shot_.string()));
        return LoadPng(shot_);
    }

    // Declared in the order of creation: members are destroyed in reverse, so the runtime would go
    // before the window even without TearDown.
    std::unique_ptr<engine::SdlWindow> window_;
    std::unique_ptr<engine::Runtime> rt_;
    engine::Renderer* renderer_ = nullptr;
    fs::path shot_;
    // Lit like any default material until a test sets Unlit. After that the colours asked for
    // reach the frame unshaded and pixels can be compared with them directly.
    engine::Material unlit_;
};

TEST_F(ScreenshotTest, SceneFillsAPortraitFrameWithTheRightColours) {
    unlit_.Unlit = true;
    MakeCamera({0, 0, 1, 1});
    MakeMesh(engine::MeshKind::Plane, {0, 0, 0}, {12, 1, 12}, {0, 1, 0, 1}, &unlit_);
    MakeMesh(engine::MeshKind::Box, {0, 0.5f, 0}, {2, 1, 2}, {1, 0, 0, 1}, &unlit_);
    const Image img = Render();
    // Asserted because the pixel reads that follow index by these dimensions.
    ASSERT_EQ(img.width, 540);
    ASSERT_EQ(img.height, 960);
    EXPECT_TRUE(Near(img.At(270, 480), {255, 0, 0})) << "the box sits in the middle";
    EXPECT_TRUE(Near(img.At(270, 700), {0, 255, 0})) << "ground below it, nearer the camera";
    EXPECT_TRUE(Near(img.At(5, 5), {0, 0, 255})) << "background above the horizon";
    EXPECT_EQ(renderer_->DrawCallsLastFrame(), 2) << "one call per mesh kind";
}

TEST_F(ScreenshotTest, LitFacesShadeByTheirAngleToTheSun) {
    MakeCamera({0, 0, 0, 1});
    MakeMesh(engine::MeshKind::Plane, {0, 0, 0}, {20, 1, 20}, {1, 1, 1, 1}, nullptr);
    auto* sun = scene().CreateObject("Sun", nullptr)->AddComponent<engine::Light>();
    sun->Color = {1, 1, 1, 1};
    sun->transform().SetEulerAngles({90, 0, 0});  // straight down
    // The ground's normal points straight up, so by the cosine law the sun's share is 1 from
    // overhead and about sin(20 degrees) = 0.34 when low. The test asks for a gap of 40 levels and
    // not for exact values, which leaves the shading formula free to change.
    const int overhead = Render().At(270, 480).x;
    sun->transform().SetEulerAngles({20, 0, 0});  // low: grazing the ground
    const int grazing = Render().At(270, 480).x;
    EXPECT_GT(overhead, grazing + 40);
}

TEST_F(ScreenshotTest, OverlayDrawsOnTopAndHonoursClipsAndTextures) {
    MakeCamera({0, 0, 0, 1});
    unlit_.Unlit = true;
    MakeMesh(engine::MeshKind::Plane, {0, 0, 0}, {100, 1, 100}, {0, 1, 0, 1}, &unlit_);
    auto texture = std::make_shared<engine::TextureData>();
    // The four texels are the same opaque yellow, so neither filtering nor the exact texture
    // coordinate affects the sampled colour.
    texture->width = texture->height = 2;
    texture->rgba = {255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255};
    auto& overlay = renderer_->Overlay();
    // Quads are in screen pixels (1080x1920 here), drawn at half size in the 540x960 frame.
    overlay.quads.push_back({{0, 1600}, {1080, 1920}, {0, 0}, {1, 1}, {1, 1, 1, 1}, nullptr});
    // Covers 50 to 150 in the frame, so (100, 100) is its middle. Tinting multiplies channel by
    // channel: yellow (1, 1, 0) times magenta (1, 0, 1) leaves (1, 0, 0), red.
    overlay.quads.push_back({{100, 100}, {300, 300}, {0, 0}, {1, 1}, {1, 0, 1, 1}, texture});
    overlay.quads.push_back({{400, 100}, {800, 300}, {0, 0}, {1, 1}, {1, 0, 0, 1}, nullptr});
    // Applies from quad index 2 for one quad, the red one, and keeps x from 400 to 600 of its 400
    // to 800. In the frame that is 200 to 300, so 250 is inside and 350 is cut off.
    overlay.clips.push_back({2, 1, {400, 100}, {600, 300}});
    const Image img = Render();
    EXPECT_TRUE(Near(img.At(270, 900), {255, 255, 255})) << "a bar over the ground";
    EXPECT_TRUE(Near(img.At(100, 100), {255, 0, 0})) << "texture tinted magenta: yellow x magenta";
    EXPECT_TRUE(Near(img.At(250, 100), {255, 0, 0})) << "inside the clip";
    EXPECT_TRUE(Near(img.At(350, 100), {0, 255, 0})) << "clipped away: the ground shows";
    // Drawing empties the list, so an overlay has to be filled again for each frame in which it
    // should appear.
    EXPECT_TRUE(renderer_->Overlay().quads.empty()) << "cleared after drawing";
    EXPECT_TRUE(Near(Render().At(270, 900), {0, 255, 0})) << "gone the next frame";
}

// A turned quad is drawn on its turned corners: a square turned by 45 degrees is a diamond.
TEST_F(ScreenshotTest, OverlayDrawsATurnedQuadOnItsTurnedCorners) {
    MakeCamera({0, 0, 0, 1});
    unlit_.Unlit = true;
    MakeMesh(engine::MeshKind::Plane, {0, 0, 0}, {100, 1, 100}, {0, 1, 0, 1}, &unlit_);
    // A square of 400 screen pixels a side, given by its corners before turning.
    engine::Quad2D diamond{{340, 760}, {740, 1160}, {0, 0}, {1, 1}, {1, 0, 0, 1}, nullptr};
    const float c = std::sqrt(0.5f);
    // glm fills matrices column by column, so the first column is (c, -c). The corner offset (200,
    // 200) becomes (400 * c, 0), about (283, 0), which is 141 pixels in the frame.
    diamond.turn = glm::mat2(c, -c, c, c);
    // The middle of the square, (340 + 740) / 2 and (760 + 1160) / 2, so it turns in place.
    diamond.pivot = {540, 960};
    renderer_->Overlay().quads.push_back(diamond);
    const Image img = Render();
    // Half size in the frame: the square spans 100 pixels each way from (270, 480), the diamond 141.
    EXPECT_TRUE(Near(img.At(270, 480), {255, 0, 0}));
    EXPECT_TRUE(Near(img.At(270, 480 - 130), {255, 0, 0})) << "its top tip, above the upright square";
    EXPECT_TRUE(Near(img.At(270 + 130, 480), {255, 0, 0})) << "its right tip";
    // An offset of (90, 90) is inside the upright square's 100 each way. The diamond ends where
    // both offsets add up to 141, and 180 is beyond that.
    EXPECT_TRUE(Near(img.At(270 + 90, 480 - 90), {0, 255, 0})) << "the upright square's corner is clear";
    EXPECT_TRUE(Near(img.At(270 - 90, 480 + 90), {0, 255, 0}));
}

TEST_F(ScreenshotTest, ParticlesFaceTheCameraAndManyObjectsStayFewCalls) {
    MakeCamera({0, 0, 0, 1});
    unlit_.Unlit = true;
    // Twenty columns by fifteen rows, with x from -10 to 9 and z from -7 to 7, sharing one mesh
    // and one material so that they fit in one call.
    for (int i = 0; i < 300; ++i)
        MakeMesh(engine::MeshKind::Box, {float(i % 20) - 10, 0, float(i / 20) - 7}, {0.5f, 0.5f, 0.5f},
                 {0.2f, 0.2f, 0.2f, 1}, &unlit_);
    auto* go = scene().CreateObject("fx", nullptr);
    // Starts at the camera and goes five units along its view direction, which at 45 degrees down
    // is (0, -0.7071, 0.7071). That puts the particle in the middle of the frame, in front of the
    // boxes.
    go->transform().SetPosition(glm::vec3(0, 10, -10) + glm::vec3(0, -0.7071f, 0.7071f) * 5.0f);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    // With no rate, the single Emit call is the one source of particles, and with no speed the
    // particle does not fly off during the rendered step.
    ps->RateOverTime = 0;
    ps->StartSpeed = 0;
    ps->StartSize = ps->EndSize = 1;
    ps->StartColor = ps->EndColor = {1, 1, 1, 1};
    ps->Emit(1);
    const Image img = Render();
    EXPECT_EQ(renderer_->DrawCallsLastFrame(), 2) << "300 boxes in one call, particles in another";
    // Five units down the view axis a unit of size is about 166 pixels: a disc of radius 83 round
    // the middle, whatever way the camera turns. The corners of its square stay clear.
    EXPECT_TRUE(Near(img.At(270, 480), {255, 255, 255}));
    EXPECT_TRUE(Near(img.At(270 + 60, 480), {255, 255, 255}));
    EXPECT_TRUE(Near(img.At(270, 480 - 60), {255, 255, 255}));
    // An offset of (70, 70) is 99 pixels from the middle: outside the disc of 83 but inside the
    // square around it, so this tells a disc from a plain quad.
    EXPECT_FALSE(Near(img.At(270 + 70, 480 - 70), {255, 255, 255}));
}

TEST_F(ScreenshotTest, RangeCircleIsARingAndLinesAreOneMoreCall) {
    auto* cam = MakeCamera({0, 0, 0, 1});
    // Straight down, orthographic: world X and Z map linearly to the frame.
    cam->transform().SetPosition({0, 10, 0});
    cam->transform().SetEulerAngles({90, 0, 0});
    cam->Orthographic = true;
    cam->OrthographicSize = 8;  // 16 units over 960 pixels: 60 pixels a unit
    auto* ring = scene().CreateObject("range", nullptr)->AddComponent<engine::CircleRenderer>();
    // At 60 pixels a unit the radius is 240 pixels and the band 30 wide. The diagonal sample (170,
    // 170) is 240.4 from the middle, so it falls on the band, while 300 is past it.
    ring->Radius = 4;
    ring->Width = 0.5f;
    ring->Color = {1, 1, 0, 1};
    auto* line = scene().CreateObject("aim", nullptr)->AddComponent<engine::LineRenderer>();
    // World Z points up in the frame, so z = -7 lies 7 * 60 = 420 pixels below the middle.
    line->Points = {{-6, 0, -7}, {6, 0, -7}};
    line->Width = 0.5f;
    line->Color = {0, 1, 1, 1};
    const Image img = Render();
    EXPECT_TRUE(Near(img.At(270, 480), {0, 0, 0})) << "the ring is hollow";
    EXPECT_TRUE(Near(img.At(270 + 240, 480), {255, 255, 0})) << "at its radius to the right";
    EXPECT_TRUE(Near(img.At(270, 480 - 240), {255, 255, 0})) << "and ahead";
    EXPECT_TRUE(Near(img.At(270 + 170, 480 + 170), {255, 255, 0})) << "and on the diagonal";
    EXPECT_TRUE(Near(img.At(270, 480 - 300), {0, 0, 0})) << "nothing outside";
    EXPECT_TRUE(Near(img.At(270, 480 + 420), {0, 255, 255})) << "the line, nearer the bottom";
    EXPECT_EQ(renderer_->DrawCallsLastFrame(), 1) << "rings and lines share one call";
}

TEST_F(ScreenshotTest, WithoutAMainCameraTheFrontmostCameraDraws) {
    auto* back = scene().CreateObject("Back", nullptr)->AddComponent<engine::Camera>();
    back->BackgroundColor = {1, 0, 0, 1};
    auto* front = scene().CreateObject("Front", nullptr)->AddComponent<engine::Camera>();
    front->BackgroundColor = {0, 1, 0, 1};
    // Neither camera has the MainCamera tag, so the choice falls to Depth, where the higher value
    // wins.
    front->Depth = 1;
    // The scene holds nothing but cameras, so any pixel shows the background of the one that
    // draws.
    EXPECT_TRUE(Near(Render().At(10, 10), {0, 255, 0}));
    front->SetEnabled(false);
    EXPECT_TRUE(Near(Render().At(10, 10), {255, 0, 0}));
}

}  // namespace
