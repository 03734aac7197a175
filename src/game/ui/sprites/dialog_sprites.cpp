/*
 * Builds the dialogs' pictures in code as stacks of coloured shapes and registers the finished
 * sprites by name. Coordinates lie in a unit square with y growing downwards, and a shape covers
 * those added before it, so the order of the Add calls is part of the drawing. The builders share
 * no state; they run when AddDialogSprites registers their results.
 */
#include "game/ui/sprites/game_sprites.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/ui/sprite_library.h"
#include "engine/ui/sprite_shapes.h"
#include "game/ui/sprites/sprite_palette.h"

namespace game_sprites {
namespace {
using namespace engine::sprite_shapes;
using engine::VectorSprite;

constexpr glm::vec4 kGoldDark{0.80f, 0.55f, 0.12f, 1.0f};

VectorSprite Key() {
    VectorSprite s;
    // The dark ring has the larger radius and goes in first, so its edge stays visible round the
    // gold one.
    s.Add(Ring({0.30f, 0.36f}, 0.20f, 0.08f, kGoldDark)).Add(Ring({0.30f, 0.36f}, 0.17f, 0.06f, kGold));
    s.Add(Poly({{0.42f, 0.48f}, {0.50f, 0.40f}, {0.92f, 0.82f}, {0.84f, 0.90f}}, kGold));
    // Both teeth overlap the shaft and stick out on its upper right side; the second is the first
    // moved by 0.10 along both axes, which ends it level with the shaft.
    s.Add(Poly({{0.70f, 0.68f}, {0.78f, 0.60f}, {0.86f, 0.68f}, {0.78f, 0.76f}}, kGoldDark));
    s.Add(Poly({{0.80f, 0.78f}, {0.88f, 0.70f}, {0.96f, 0.78f}, {0.88f, 0.86f}}, kGoldDark));
    return s;
}

VectorSprite Chest(bool open) {
    const glm::vec4 wood = Rgb(0x9a5b2e), woodDark = Rgb(0x6b3c1d), band = Rgb(0xd9a43a);
    VectorSprite s;
    if (open) {
        // The raised lid ends at y 0.44 and the body starts at 0.50; the pale strip, 0.41 to 0.51,
        // fills the gap between them.
        s.Add(Box({0.5f, 0.30f}, {0.40f, 0.14f}, 0.06f, woodDark));
        s.Add(Box({0.5f, 0.46f}, {0.36f, 0.05f}, 0.02f, Rgb(0xfff1a8)));
    } else {
        s.Add(Box({0.5f, 0.38f}, {0.42f, 0.16f}, 0.10f, wood));
        s.Add(Box({0.5f, 0.38f}, {0.42f, 0.03f}, 0.0f, band));
    }
    s.Add(Box({0.5f, 0.70f}, {0.42f, 0.20f}, 0.04f, wood));
    s.Add(Box({0.5f, 0.56f}, {0.42f, 0.03f}, 0.0f, band));
    s.Add(Box({0.22f, 0.70f}, {0.04f, 0.20f}, 0.0f, band))
        .Add(Box({0.78f, 0.70f}, {0.04f, 0.20f}, 0.0f, band));
    s.Add(Box({0.5f, 0.60f}, {0.07f, 0.09f}, 0.02f, kGold)).Add(Disc({0.5f, 0.60f}, 0.025f, woodDark));
    return s;
}

VectorSprite Padlock() {
    const glm::vec4 steel = Rgb(0xb9c2cc), body = Rgb(0xf0b93a), dark = Rgb(0x7a5412);
    VectorSprite s;
    s.Add(Ring({0.5f, 0.38f}, 0.20f, 0.07f, steel));
    // Covers the ring from y 0.40 down, so that little more than its upper half shows as the
    // shackle.
    s.Add(Box({0.5f, 0.64f}, {0.30f, 0.24f}, 0.06f, body));
    s.Add(Disc({0.5f, 0.60f}, 0.06f, dark)).Add(Box({0.5f, 0.70f}, {0.025f, 0.07f}, 0.01f, dark));
    return s;
}

VectorSprite Gear() {
    VectorSprite s;
    std::vector<glm::vec2> teeth;
    for (int i = 0; i < 16; ++i) {
        // A step spans 22.5 degrees and adds two points at one radius, even steps for teeth and
        // odd ones for gaps, which gives eight teeth. The 0.1 radians trimmed at both ends slant
        // the flanks: step 0 runs from 0.1 to 0.293, step 1 starts at 0.493.
        const float a = float(i) * std::numbers::pi_v<float> / 8.0f + 0.1f;
        const float r = i % 2 == 0 ? 0.47f : 0.36f;
        teeth.push_back(glm::vec2(0.5f) + r * glm::vec2(std::cos(a), std::sin(a)));
        const float b = a + std::numbers::pi_v<float> / 8.0f - 0.2f;
        teeth.push_back(glm::vec2(0.5f) + r * glm::vec2(std::cos(b), std::sin(b)));
    }
    s.Add(Poly(std::move(teeth)));
    // An opaque disc painted over the gear, not a hole: the background does not show through.
    s.Add(Disc({0.5f, 0.5f}, 0.15f, Rgb(0x3a4250)));
    return s;
}

VectorSprite Speaker() {
    VectorSprite s;
    s.Add(Poly(
        {{0.10f, 0.38f}, {0.26f, 0.38f}, {0.50f, 0.16f}, {0.50f, 0.84f}, {0.26f, 0.62f}, {0.10f, 0.62f}}));
    s.Add(Poly(ArcPoints({0.50f, 0.5f}, 0.22f, -50.0f, 50.0f, 8)));
    std::vector<glm::vec2> wave = ArcPoints({0.50f, 0.5f}, 0.40f, -50.0f, 50.0f, 10);
    // Runs backwards, from 50 to -50 degrees, so that joined to the outer arc it closes into one
    // band; in the same direction the outline would cross itself.
    const std::vector<glm::vec2> inner = ArcPoints({0.50f, 0.5f}, 0.32f, 50.0f, -50.0f, 10);
    wave.insert(wave.end(), inner.begin(), inner.end());
    s.Add(Poly(std::move(wave)));
    return s;
}

VectorSprite Vibration() {
    VectorSprite s;
    s.Add(Box({0.5f, 0.5f}, {0.17f, 0.34f}, 0.06f));
    s.Add(Box({0.5f, 0.48f}, {0.12f, 0.24f}, 0.02f, Rgb(0x3a4250)));
    for (float x : {0.16f, 0.84f}) s.Add(Box({x, 0.5f}, {0.03f, 0.18f}, 0.02f));
    for (float x : {0.06f, 0.94f}) s.Add(Box({x, 0.5f}, {0.025f, 0.10f}, 0.02f));
    return s;
}

VectorSprite Gift() {
    const glm::vec4 box = Rgb(0xe2463c), ribbon = Rgb(0xffd24a);
    VectorSprite s;
    s.Add(Box({0.5f, 0.66f}, {0.36f, 0.26f}, 0.03f, box));
    s.Add(Box({0.5f, 0.38f}, {0.42f, 0.08f}, 0.03f, Rgb(0xf0584c)));
    // Has to follow box and lid, since it crosses both from y 0.30 down.
    s.Add(Box({0.5f, 0.62f}, {0.07f, 0.32f}, 0.0f, ribbon));
    s.Add(Poly({{0.5f, 0.30f}, {0.26f, 0.12f}, {0.22f, 0.30f}}, ribbon));
    s.Add(Poly({{0.5f, 0.30f}, {0.74f, 0.12f}, {0.78f, 0.30f}}, ribbon));
    return s;
}

VectorSprite Pointer() {
    VectorSprite s;
    s.Add(Poly({{0.15f, 0.10f}, {0.85f, 0.10f}, {0.5f, 0.92f}}, kOutline));
    // The smaller white triangle leaves the dark one showing as a border.
    s.Add(Poly({{0.26f, 0.18f}, {0.74f, 0.18f}, {0.5f, 0.76f}}, kWhite));
    return s;
}

}  // namespace

void AddDialogSprites(engine::SpriteLibrary& library) {
    library.Register("Key", Key());
    library.Register("Chest", Chest(false));
    library.Register("ChestOpen", Chest(true));
    library.Register("Padlock", Padlock());
    library.Register("Gear", Gear());
    library.Register("Speaker", Speaker());
    library.Register("Vibration", Vibration());
    library.Register("Gift", Gift());
    library.Register("Pointer", Pointer());
}

}  // namespace game_sprites
