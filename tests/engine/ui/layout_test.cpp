/*
 * Checks where UI elements land on the screen, what gets painted and in which order, and how
 * groups, fills, rotation and a camera change that. The usual path is to build a canvas and its
 * children with the fixture's helpers, call Frame() so that layout runs, then read ScreenRect() or
 * the quads that Paint() puts in a DrawList2D. Positions go in as canvas units with y up, while
 * results come out as pixels with y down from the top-left, so the expected numbers often contain
 * a scale and a flip. Where a test sets no display size, its numbers rest on a 1080x1920 screen at
 * scale 1.
 */
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/trigonometric.hpp>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/particle_image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_fixture.h"

namespace {
using engine::UiRect;
using ui_test::UiFixture;

// One row of the layout table. The inputs are in canvas units with y up, before the canvas scale;
// only screen and expected are in pixels.
struct LayoutCase {
    const char* what;
    // The size is added to the span between the anchors. With equal anchors it is the plain size;
    // with anchors 0 to 1 on a 1080-wide canvas, a width of -100 leaves 980, which is an inset of
    // 50 on each side.
    glm::vec2 anchorMin, anchorMax, pivot, size, pos;
    glm::ivec2 screen;
    UiRect expected;  // screen pixels, (0, 0) top-left
};

class RectLayout : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayout, ScreenRectFollowsAnchorsPivotAndScreen) {
    const LayoutCase& c = GetParam();
    engine::Screen::SetDisplaySize(c.screen.x, c.screen.y);
    engine::Canvas& canvas = MakeCanvas();
    canvas.MatchWidthOrHeight = 0.0f;  // follow the width, so the scale is screen width / 1080
    engine::RectTransform& r =
        MakeRect("Element", canvas.transform(), c.anchorMin, c.anchorMax, c.pivot, c.size, c.pos);
    // Layout has to run after the display size, the match setting and the rect are all in place,
    // since the rectangle read next depends on all three.
    Frame();
    const UiRect got = r.ScreenRect();
    EXPECT_NEAR(got.min.x, c.expected.min.x, 0.01f) << c.what;
    EXPECT_NEAR(got.min.y, c.expected.min.y, 0.01f) << c.what;
    EXPECT_NEAR(got.max.x, c.expected.max.x, 0.01f) << c.what;
    EXPECT_NEAR(got.max.y, c.expected.max.y, 0.01f) << c.what;
}

// Reference 1080x1920; at 540x960 everything halves, at 1080x2400 (a taller phone, same width) the
// extra height goes to stretched and top/bottom-anchored elements.
INSTANTIATE_TEST_SUITE_P(Cases, RectLayout,
                         ::testing::Values(LayoutCase{"centred box",
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {200, 100},
                                                      {0, 0},
                                                      {1080, 1920},
                                                      {{440, 910}, {640, 1010}}},
                                           LayoutCase{"centred box, half screen",
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {200, 100},
                                                      {0, 0},
                                                      {540, 960},
                                                      {{220, 455}, {320, 505}}},
                                           LayoutCase{"top-left corner, pivot top-left",
                                                      {0, 1},
                                                      {0, 1},
                                                      {0, 1},
                                                      {300, 120},
                                                      {40, -60},
                                                      {1080, 1920},
                                                      {{40, 60}, {340, 180}}},
                                           LayoutCase{"top-left corner on a taller screen",
                                                      {0, 1},
                                                      {0, 1},
                                                      {0, 1},
                                                      {300, 120},
                                                      {40, -60},
                                                      {1080, 2400},
                                                      {{40, 60}, {340, 180}}},
                                           LayoutCase{"bottom-right, pivot bottom-right",
                                                      {1, 0},
                                                      {1, 0},
                                                      {1, 0},
                                                      {100, 50},
                                                      {-10, 10},
                                                      {540, 960},
                                                      {{485, 930}, {535, 955}}},
                                           LayoutCase{"stretched with insets",
                                                      {0, 0},
                                                      {1, 1},
                                                      {.5f, .5f},
                                                      {-100, -200},
                                                      {0, 0},
                                                      {1080, 1920},
                                                      {{50, 100}, {1030, 1820}}},
                                           LayoutCase{"stretched, taller screen",
                                                      {0, 0},
                                                      {1, 1},
                                                      {.5f, .5f},
                                                      {-100, -200},
                                                      {0, 0},
                                                      {1080, 2400},
                                                      {{50, 100}, {1030, 2300}}},
                                           LayoutCase{"bottom band, anchored position up",
                                                      {0, 0},
                                                      {1, .25f},
                                                      {.5f, 0},
                                                      {0, 0},
                                                      {0, 100},
                                                      {540, 960},
                                                      {{0, 670}, {540, 910}}}));

// Works against the 1080x1920 reference: width gives 1080 / 1080 = 1 and height gives 2400 / 1920
// = 1.25. ScaleFactor() is read straight after each change with no Frame() in between, so it has
// to reflect the current settings rather than those of the last layout.
TEST_F(UiFixture, ScaleFactorBlendsWidthAndHeight) {
    engine::Canvas& canvas = MakeCanvas();
    engine::Screen::SetDisplaySize(1080, 2400);
    canvas.MatchWidthOrHeight = 0.0f;
    EXPECT_NEAR(canvas.ScaleFactor(), 1.0f, 1e-5f);
    canvas.MatchWidthOrHeight = 1.0f;
    EXPECT_NEAR(canvas.ScaleFactor(), 1.25f, 1e-5f);
    canvas.MatchWidthOrHeight = 0.5f;  // geometric mean of the two
    // The tolerance is tight enough to tell the two kinds of mean apart: the geometric one is
    // about 1.118, the arithmetic one would be 1.125.
    EXPECT_NEAR(canvas.ScaleFactor(), std::sqrt(1.25f), 1e-5f);
}

// The child's anchors are fractions of the panel, not of the canvas. Stretched over the panel's
// 400 units with a width of -20 it becomes 380 wide; measured against the canvas it would be 1060.
TEST_F(UiFixture, NestedRectsLayOutInsideTheirParent) {
    engine::Canvas& canvas = MakeCanvas();
    engine::RectTransform& panel =
        MakeRect("Panel", canvas.transform(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {400, 400}, {100, 0});
    engine::RectTransform& child =
        MakeRect("Child", panel.transform(), {0, 0}, {1, 0}, {.5f, 0}, {-20, 50}, {0, 10});
    Frame();
    const UiRect r = child.ScreenRect();
    // Panel spans x 440..840, y (top-left) 760..1160; child: a 50-high band 10 above its bottom,
    // 380 wide around the panel's centre.
    EXPECT_NEAR(r.min.x, 450.0f, 0.01f);
    EXPECT_NEAR(r.max.x, 830.0f, 0.01f);
    EXPECT_NEAR(r.max.y, 1150.0f, 0.01f);
    EXPECT_NEAR(r.min.y, 1100.0f, 0.01f);
}

// Covers the reverse direction of layout: a position written to the transform must be taken back
// into the anchored position, which then drives later layouts.
TEST_F(UiFixture, MovingTheTransformMovesTheAnchoredPosition) {
    engine::Canvas& canvas = MakeCanvas();
    engine::RectTransform& r = MakeBox("Box", canvas.transform(), {100, 100}, {0, 0});
    Frame();
    // A transform tween writes world positions, which for a screen canvas are pixels with y up.
    r.transform().SetPosition({100, 1820, 0});
    // This frame has to adopt the written position. If layout reapplied the old anchored position
    // of (0, 0) instead, the box would jump back to the centre.
    Frame();
    EXPECT_NEAR(r.AnchoredPosition().x, 100.0f - 540.0f, 0.01f);
    EXPECT_NEAR(r.AnchoredPosition().y, 1820.0f - 960.0f, 0.01f);
    EXPECT_NEAR(r.ScreenRect().Center().x, 100.0f, 0.01f);
    EXPECT_NEAR(r.ScreenRect().Center().y, 100.0f, 0.01f);
    // And the anchored position survives a change of screen.
    engine::Screen::SetDisplaySize(540, 960);
    // The stored offset of (-440, 860) is in canvas units, so it halves with the screen: x is 270
    // - 220 = 50, and y is 480 - 430 = 50 from the top.
    Frame();
    EXPECT_NEAR(r.ScreenRect().Center().x, 50.0f, 0.01f);
    EXPECT_NEAR(r.ScreenRect().Center().y, 50.0f, 0.01f);
}

// The leaf has no group of its own, so each effective value comes from the groups above it: alphas
// multiply (0.5 * 0.5 = 0.25) and a flag holds only if no group that counts clears it. The queries
// are made without a Frame(), so they must see field changes at once.
TEST_F(UiFixture, CanvasGroupsMultiplyAlphaAndInheritFlags) {
    engine::Canvas& canvas = MakeCanvas();
    engine::RectTransform& outer = MakeBox("Outer", canvas.transform(), {500, 500});
    engine::RectTransform& inner = MakeBox("Inner", outer.transform(), {100, 100});
    engine::RectTransform& leaf = MakeBox("Leaf", inner.transform(), {50, 50});
    auto* outerGroup = outer.gameObject().AddComponent<engine::CanvasGroup>();
    auto* innerGroup = inner.gameObject().AddComponent<engine::CanvasGroup>();
    outerGroup->Alpha = 0.5f;
    innerGroup->Alpha = 0.5f;
    outerGroup->Interactable = false;
    outerGroup->BlocksRaycasts = false;
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(leaf.gameObject()), 0.25f);
    EXPECT_FALSE(engine::CanvasGroup::EffectiveInteractable(leaf.gameObject()));
    EXPECT_FALSE(engine::CanvasGroup::EffectiveBlocksRaycasts(leaf.gameObject()));
    // An inner "true" does not override an outer "false" …
    innerGroup->Interactable = true;
    EXPECT_FALSE(engine::CanvasGroup::EffectiveInteractable(leaf.gameObject()));
    // … unless the inner group ignores its parents.
    innerGroup->IgnoreParentGroups = true;
    EXPECT_TRUE(engine::CanvasGroup::EffectiveInteractable(leaf.gameObject()));
    EXPECT_TRUE(engine::CanvasGroup::EffectiveBlocksRaycasts(leaf.gameObject()));
    // Ignoring the parents cuts off their alpha as well as their flags, so just the inner 0.5 is
    // left.
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(leaf.gameObject()), 0.5f);
    // A disabled group counts for nothing.
    innerGroup->SetEnabled(false);
    // The same 0.5 as before, but now it comes from the outer group. The flag check that follows
    // tells the two apart: it turns false again because the disabled group's IgnoreParentGroups,
    // still set, no longer shields the leaf.
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(leaf.gameObject()), 0.5f);
    EXPECT_FALSE(engine::CanvasGroup::EffectiveInteractable(leaf.gameObject()));
}

// Each image gets its own colour so that a quad can be traced to its element. The expected order
// is A, then its child B, then A's sibling C: a parent is painted before its children, and a whole
// branch before the next sibling, so later elements cover earlier ones.
TEST_F(UiFixture, PaintingFollowsHierarchyOrderAndSkipsHiddenBranches) {
    engine::Canvas& canvas = MakeCanvas();
    engine::RectTransform& a = MakeBox("A", canvas.transform(), {100, 100});
    engine::RectTransform& b = MakeBox("B", a.transform(), {50, 50});
    engine::RectTransform& c = MakeBox("C", canvas.transform(), {20, 20});
    engine::RectTransform& hidden = MakeBox("Hidden", canvas.transform(), {20, 20});
    a.GetComponent<engine::Image>()->Color = {1, 0, 0, 1};
    b.GetComponent<engine::Image>()->Color = {0, 1, 0, 1};
    c.GetComponent<engine::Image>()->Color = {0, 0, 1, 1};
    // An alpha of zero must yield no quad at all, not a fully transparent one; otherwise the count
    // below would be four.
    hidden.gameObject().AddComponent<engine::CanvasGroup>()->Alpha = 0.0f;
    Frame();
    engine::DrawList2D list;
    canvas.Paint(list);
    ASSERT_EQ(list.quads.size(), 3u);
    EXPECT_EQ(list.quads[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(list.quads[1].color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(list.quads[2].color, glm::vec4(0, 0, 1, 1));
    b.gameObject().SetActive(false);
    // Emptying the list makes the next count that of the second paint alone: A and C remain once B
    // is inactive.
    list.Clear();
    canvas.Paint(list);
    EXPECT_EQ(list.quads.size(), 2u);
}

// The bar is 400 wide around x = 540, so it starts at 340, and a fill of 0.25 leaves 100 pixels,
// 340..440. The UV range is cut by the same fraction, so the texture is cropped and not squeezed
// into the shorter quad.
TEST_F(UiFixture, ImageFillCropsQuadAndUv) {
    engine::Canvas& canvas = MakeCanvas();
    engine::RectTransform& bar = MakeBox("Bar", canvas.transform(), {400, 40});
    auto* image = bar.GetComponent<engine::Image>();
    image->Fill = engine::FillMethod::Horizontal;
    image->FillAmount = 0.25f;
    Frame();
    engine::DrawList2D list;
    canvas.Paint(list);
    ASSERT_EQ(list.quads.size(), 1u);
    EXPECT_NEAR(list.quads[0].max.x - list.quads[0].min.x, 100.0f, 0.01f);
    EXPECT_NEAR(list.quads[0].min.x, 340.0f, 0.01f);
    EXPECT_FLOAT_EQ(list.quads[0].uvMax.x, 0.25f);
    // An empty fill must drop the quad entirely instead of leaving one of zero width.
    image->FillAmount = 0.0f;
    list.Clear();
    canvas.Paint(list);
    EXPECT_TRUE(list.quads.empty());
}

// A sparkle on the interface: each live particle is one quad at its screen point, none once they
// have died, and the world's effects pass leaves the system to the canvas.
TEST_F(UiFixture, ParticleImagePaintsLiveParticlesWhereTheyAreOnTheScreen) {
    engine::Canvas& canvas = MakeCanvas();
    engine::RectTransform& spot = MakeRect("Sparkle", canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                           {0.5f, 0.5f}, {10, 10}, {200, -300});
    auto* ps = spot.gameObject().AddComponent<engine::ParticleSystem>();
    // Stopping and clearing first leaves no particles from the system's own emission, so the
    // counts below depend on Emit() alone.
    ps->Stop();
    ps->Clear();
    // With no speed the particles stay at the emitter, and equal start and end sizes keep them 20
    // wide at whatever age they are painted, so position and size can be compared exactly.
    ps->StartSpeed = 0;
    ps->StartSize = 20;
    ps->EndSize = 20;
    ps->Lifetime = 0.5f;
    auto* image = spot.gameObject().AddComponent<engine::ParticleImage>();
    // Adding the ParticleImage is what sets this flag on the system beside it; nothing in the test
    // sets it directly.
    EXPECT_TRUE(ps->DrawnOnCanvas);
    EXPECT_FALSE(image->RaycastTarget) << "a sparkle never takes a tap";
    Frame();
    engine::DrawList2D list;
    canvas.Paint(list);
    EXPECT_TRUE(list.quads.empty());

    ps->Emit(3);
    // The list was just shown to be empty, so it needs no clearing before this paint.
    canvas.Paint(list);
    ASSERT_EQ(list.quads.size(), 3u);
    const glm::vec2 centre = spot.ScreenRect().Center();
    for (const engine::Quad2D& q : list.quads) {
        EXPECT_NEAR((q.min.x + q.max.x) * 0.5f, centre.x, 0.01f);
        EXPECT_NEAR((q.min.y + q.max.y) * 0.5f, centre.y, 0.01f);
        // The width comes from the particle size of 20, not from the element's own 10x10 rect.
        EXPECT_NEAR(q.max.x - q.min.x, 20.0f, 0.01f);
    }
    // Steps past the lifetime of 0.5, so all three particles are dead by the next paint.
    ps->Simulate(0.6f);
    list.Clear();
    canvas.Paint(list);
    EXPECT_TRUE(list.quads.empty());
}

// One level of a turned hierarchy: its place in the parent (the parent's pivot is centred), its z
// angle and its uniform scale.
struct TurnLevel {
    // In canvas units with y up, measured from the parent's pivot.
    glm::vec2 pos;
    // Positive angles turn anticlockwise as seen on the screen.
    float degrees;
    float scale;
};

// One row of the rotation table. The chain needs at least one level, because the test builds its
// elements from it and then uses the last one as the image.
struct TurnedCase {
    const char* what;
    std::vector<TurnLevel> chain;  // outermost first; the last is the painted image
    // The levels above the image do not use these: the test gives each of them a centred pivot and
    // a size of 300x300.
    glm::vec2 pivot, size;         // of the painted image
};

// A point of the innermost element on a 540x960 screen (canvas scale 0.5), rotated level by level
// about each one's own origin.
glm::vec2 ExpectedOnScreen(const TurnedCase& c, glm::vec2 p) {
    // Runs from the innermost level outwards, because the point starts in the image's own space
    // and each pass carries it into the parent's. At each level the scale and turn come before the
    // offset; the other way round, the element would swing about its parent's origin instead of
    // its own.
    for (auto level = c.chain.rbegin(); level != c.chain.rend(); ++level) {
        const float a = glm::radians(level->degrees);
        p *= level->scale;
        p = glm::vec2(p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)) +
            level->pos;
    }
    // Moves the origin to the screen centre, halves the units and flips y. For the -90 degree row,
    // the corner (200, 100) turns to (100, -200), the offset (-100, 200) brings it to (0, 0), and
    // it lands at (270, 480).
    return {270.0f + 0.5f * p.x, 480.0f - 0.5f * p.y};
}

// GoogleTest finds this overload through the argument's namespace and uses it to show the
// parameter by name; without it, the struct would be printed as raw bytes.
void PrintTo(const TurnedCase& c, std::ostream* os) {
    *os << c.what;
}

class TurnedPaint : public UiFixture, public ::testing::WithParamInterface<TurnedCase> {};

// The quad lands on the element's turned corners, top-left first; the box around it is unchanged.
TEST_P(TurnedPaint, QuadCornersAreTheElementsTurnedCorners) {
    const TurnedCase& c = GetParam();
    // Half the reference in both directions, so the scale is 0.5 whatever the canvas's width or
    // height match is. ExpectedOnScreen has this size built in, and the two must change together.
    engine::Screen::SetDisplaySize(540, 960);
    engine::Canvas& canvas = MakeCanvas();
    engine::Transform* parent = &canvas.transform();
    engine::RectTransform* image = nullptr;
    // Nests one rect per level, each becoming the parent of the next, so image ends up pointing at
    // the innermost element.
    for (size_t i = 0; i < c.chain.size(); ++i) {
        const bool last = i + 1 == c.chain.size();
        image = &MakeRect("Level", *parent, {.5f, .5f}, {.5f, .5f}, last ? c.pivot : glm::vec2(.5f),
                          last ? c.size : glm::vec2(300), c.chain[i].pos);
        image->transform().SetLocalEulerAngles({0, 0, c.chain[i].degrees});
        image->transform().SetLocalScale({c.chain[i].scale, c.chain[i].scale, 1});
        parent = &image->transform();
    }
    // Just the innermost level gets an Image, which is why a single quad is expected however long
    // the chain is.
    image->gameObject().AddComponent<engine::Image>();
    Frame();
    engine::DrawList2D list;
    canvas.Paint(list);
    ASSERT_EQ(list.quads.size(), 1u) << c.what;
    // The corners relative to the pivot, with y up. A pivot of (0.25, 0.75) and a size of 160x80
    // give lo = (-40, -60) and hi = (120, 20).
    const glm::vec2 lo = -c.pivot * c.size, hi = lo + c.size;
    // Top-left, top-right, bottom-right, bottom-left: the order Corners() has to return, since the
    // two arrays are compared index by index.
    const std::array<glm::vec2, 4> local{glm::vec2(lo.x, hi.y), hi, glm::vec2(hi.x, lo.y), lo};
    const std::array<glm::vec2, 4> painted = list.quads[0].Corners();
    // Starts as a single point at the first corner and grows with each one. A turn changes which
    // corner is outermost, so the extremes have to be searched for and cannot be taken from fixed
    // corners.
    UiRect box{ExpectedOnScreen(c, local[0]), ExpectedOnScreen(c, local[0])};
    for (size_t i = 0; i < 4; ++i) {
        const glm::vec2 want = ExpectedOnScreen(c, local[i]);
        EXPECT_NEAR(painted[i].x, want.x, 0.01f) << c.what << ", corner " << i;
        EXPECT_NEAR(painted[i].y, want.y, 0.01f) << c.what << ", corner " << i;
        box = {glm::min(box.min, want), glm::max(box.max, want)};
    }
    // For a turned element ScreenRect() is the upright box enclosing its corners, not the turned
    // shape itself.
    const UiRect bounds = image->ScreenRect();
    EXPECT_NEAR(glm::distance(bounds.min, box.min), 0.0f, 0.01f) << c.what;
    EXPECT_NEAR(glm::distance(bounds.max, box.max), 0.0f, 0.01f) << c.what;
}

// The chains of two check that turns and scales add up through the parents. In the last row the
// child has no turn and no scale of its own, yet it is painted at -40 degrees and twice its size:
// 80x40 units become 160x80, or 80x40 pixels at scale 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, TurnedPaint,
    ::testing::Values(
        TurnedCase{"upright", {{{100, 50}, 0, 1}}, {.5f, .5f}, {200, 100}},
        TurnedCase{"30 degrees about its centre", {{{100, 50}, 30, 1}}, {.5f, .5f}, {200, 100}},
        TurnedCase{"-90 degrees about its bottom-left pivot", {{{-100, 200}, -90, 1}}, {0, 0}, {200, 100}},
        TurnedCase{"scaled 1.5 and turned 135 degrees", {{{0, 0}, 135, 1.5f}}, {.25f, .75f}, {160, 80}},
        TurnedCase{"turned child of a turned parent",
                   {{{100, -200}, 30, 1}, {{150, 0}, 15, 1}},
                   {.5f, .5f},
                   {120, 60}},
        TurnedCase{"upright child of a scaled, turned parent",
                   {{{0, 0}, -40, 2}, {{60, 40}, 0, 1}},
                   {1, 0},
                   {80, 40}}));

// A turned label lays its glyphs out upright and turns them with it; a turned emitter turns its
// sprites about their own centres.
TEST_F(UiFixture, TurnedTextAndParticlesTurnWithTheirElement) {
    engine::Canvas& canvas = MakeCanvas();
    engine::RectTransform& label =
        MakeRect("Label", canvas.transform(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {400, 100}, {100, 200});
    label.gameObject().AddComponent<engine::Text>()->SetText("TURN");
    Frame();
    engine::DrawList2D upright, turned;
    canvas.Paint(upright);
    // One quad per letter of the label.
    ASSERT_EQ(upright.quads.size(), 4u);
    label.transform().SetLocalEulerAngles({0, 0, 90});
    Frame();
    canvas.Paint(turned);
    ASSERT_EQ(turned.quads.size(), 4u);
    // A quarter turn anticlockwise: an offset (dx, dy) from the pivot, y down, becomes (dy, -dx).
    const glm::vec2 pivot{540 + 100, 960 - 200};
    for (size_t g = 0; g < 4; ++g) {
        // Corners are matched by index, so each must keep its identity through the turn: an offset
        // of (-200, -50), up and to the left, becomes (-50, 200), down and to the left.
        const auto before = upright.quads[g].Corners(), after = turned.quads[g].Corners();
        for (size_t i = 0; i < 4; ++i) {
            const glm::vec2 d = before[i] - pivot;
            EXPECT_NEAR(glm::distance(after[i], pivot + glm::vec2(d.y, -d.x)), 0.0f, 0.01f) << g << ", " << i;
        }
    }

    engine::RectTransform& spot =
        MakeRect("Sparkle", canvas.transform(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 10}, {-200, 0});
    auto* ps = spot.gameObject().AddComponent<engine::ParticleSystem>();
    ps->Stop();
    ps->Clear();
    ps->StartSpeed = 0;
    ps->StartSize = ps->EndSize = 20;
    spot.gameObject().AddComponent<engine::ParticleImage>();
    spot.transform().SetLocalEulerAngles({0, 0, 45});
    ps->Emit(1);
    Frame();
    engine::DrawList2D sparkle;
    canvas.Paint(sparkle);
    // The label is still on the canvas, so its four glyphs are painted again. The emitter was
    // created after it and comes later in the hierarchy, which makes the sprite the last quad.
    ASSERT_EQ(sparkle.quads.size(), 5u);
    const glm::vec2 centre = spot.ScreenRect().Center();
    const auto diamond = sparkle.quads.back().Corners();
    EXPECT_NEAR(diamond[1].x, centre.x, 0.01f) << "the top-right corner turned to straight above";
    // Half the diagonal of a 20-pixel square is 10 * sqrt(2), about 14.14, and up on the screen
    // means a smaller y.
    EXPECT_NEAR(diamond[1].y, centre.y - 10.0f * std::sqrt(2.0f), 0.01f);
}

}  // namespace

namespace {

// In world space the canvas's size and position are world units and the camera decides the pixels,
// so the expected values use 192 pixels a unit and not the canvas scale factor.
TEST_F(UiFixture, WorldCanvasIsProjectedThroughTheMainCamera) {
    engine::GameObject* cam = rt.ActiveScene().CreateObject("Camera", nullptr);
    // The tag is what makes this the main camera, the one the canvas is projected through.
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});  // looking down +Z at the origin
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->Orthographic = true;
    // The orthographic size is half the visible height, hence 10 units for a value of 5.
    camera->OrthographicSize = 5;  // 10 units over 1920 pixels: 192 pixels a unit

    engine::Canvas& canvas = MakeCanvas("Sign");
    canvas.Mode = engine::CanvasMode::WorldSpace;
    canvas.Rect().SizeDelta = {200, 100};
    canvas.transform().SetLocalScale({0.01f, 0.01f, 0.01f});  // 2 x 1 units
    canvas.transform().SetPosition({1, 0, 0});
    // At a scale of 0.01 the label measures 1 x 0.5 units, which projects to 192 x 96 pixels. The
    // canvas's x of 1 puts its centre 192 pixels right of the middle.
    engine::RectTransform& label = MakeBox("Label", canvas.transform(), {100, 50});
    Frame();
    const UiRect r = label.ScreenRect();
    EXPECT_NEAR(r.Center().x, 540.0f + 192.0f, 0.5f);
    EXPECT_NEAR(r.Center().y, 960.0f, 0.5f);
    EXPECT_NEAR(r.Size().x, 192.0f, 0.5f);
    EXPECT_NEAR(r.Size().y, 96.0f, 0.5f);
    // It follows its object every frame, and takes the pointer where it is drawn.
    canvas.transform().SetPosition({0, 1, 0});
    Frame();
    EXPECT_NEAR(label.ScreenRect().Center().y, 960.0f - 192.0f, 0.5f);
    // The pointer position is in the same top-left pixels as ScreenRect(), so one unit up is 960 -
    // 192. The hit must come from the projection of the latest frame, because the label has moved
    // away from where it was first drawn.
    EXPECT_EQ(engine::EventSystem::Raycast({540, 960 - 192}), label.GetComponent<engine::Image>());
}

}  // namespace
