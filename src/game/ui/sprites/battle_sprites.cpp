/*
 * Draws four battle icons from flat shapes and registers each under its name. Coordinates are
 * fractions of a unit square with y growing downwards, and a Box takes its centre and half its
 * size. Shapes added later lie over earlier ones, so the order of the Add calls is part of each
 * picture. AddBattleSprites is the only entry point; the drawing functions are private to the
 * file.
 */
#include "game/ui/sprites/game_sprites.h"

#include <cmath>
#include <vector>

#include <glm/trigonometric.hpp>

#include "engine/ui/sprite_library.h"
#include "engine/ui/sprite_shapes.h"

namespace game_sprites {
namespace {
using namespace engine::sprite_shapes;
using engine::VectorSprite;

VectorSprite Skull() {
    const glm::vec4 bone{0.96f, 0.94f, 0.88f, 1.0f}, dark{0.20f, 0.16f, 0.18f, 1.0f};
    VectorSprite s;
    s.Add(Disc({0.5f, 0.42f}, 0.36f, bone));
    // The jaw spans y 0.63 to 0.89 and the cranium reaches down to 0.78, so the two overlap and,
    // sharing a colour, read as one outline.
    s.Add(Box({0.5f, 0.76f}, {0.21f, 0.13f}, 0.05f, bone));
    s.Add(Disc({0.36f, 0.43f}, 0.10f, dark));
    s.Add(Disc({0.64f, 0.43f}, 0.10f, dark));
    s.Add(Poly({{0.5f, 0.53f}, {0.56f, 0.63f}, {0.44f, 0.63f}}, dark));
    // Three dark gaps make four teeth.
    for (const float x : {0.42f, 0.5f, 0.58f}) s.Add(Box({x, 0.82f}, {0.014f, 0.07f}, 0.0f, dark));
    return s;
}

VectorSprite Sword() {
    const glm::vec4 steel{0.93f, 0.95f, 0.98f, 1.0f}, edge{0.70f, 0.75f, 0.82f, 1.0f};
    const glm::vec4 gold{1.0f, 0.80f, 0.25f, 1.0f}, grip{0.45f, 0.28f, 0.16f, 1.0f};
    VectorSprite s;
    s.Add(Poly({{0.50f, 0.03f}, {0.59f, 0.15f}, {0.59f, 0.66f}, {0.41f, 0.66f}, {0.41f, 0.15f}}, steel));
    // Repeats the right half of the blade, from x 0.50 to 0.59, in a darker tone, which leaves a
    // ridge down the middle.
    s.Add(Poly({{0.50f, 0.03f}, {0.59f, 0.15f}, {0.59f, 0.66f}, {0.50f, 0.66f}}, edge));
    s.Add(Box({0.5f, 0.70f}, {0.24f, 0.045f}, 0.03f, gold));
    s.Add(Box({0.5f, 0.83f}, {0.05f, 0.09f}, 0.0f, grip));
    s.Add(Disc({0.5f, 0.94f}, 0.055f, gold));
    return s;
}

// A drawn bow with its arrow: the archer tower's button.
VectorSprite Bow() {
    const glm::vec4 wood{0.62f, 0.38f, 0.18f, 1.0f}, string{0.95f, 0.95f, 0.95f, 1.0f};
    const glm::vec4 shaft{0.96f, 0.90f, 0.75f, 1.0f}, head{0.80f, 0.84f, 0.90f, 1.0f};
    const glm::vec2 c{0.66f, 0.5f};
    std::vector<glm::vec2> limb = ArcPoints(c, 0.44f, 120.0f, 240.0f, 16);
    // The inner arc runs backwards, from 240 to 120 degrees, so that joining it to the outer arc
    // gives a closed band 0.44 - 0.35 = 0.09 thick. Run the same way as the outer one, the outline
    // would cross itself.
    const std::vector<glm::vec2> inner = ArcPoints(c, 0.35f, 240.0f, 120.0f, 16);
    limb.insert(limb.end(), inner.begin(), inner.end());
    VectorSprite s;
    // With y downwards, 240 degrees is the upper tip: 0.66 - 0.22 = 0.44 across and about 0.12
    // down.
    const glm::vec2 top =
        c + 0.44f * glm::vec2(std::cos(glm::radians(240.0f)), std::sin(glm::radians(240.0f)));
    const glm::vec2 bottom =
        c + 0.44f * glm::vec2(std::cos(glm::radians(120.0f)), std::sin(glm::radians(120.0f)));
    s.Add(Poly({top, {0.58f, 0.5f}, bottom, {0.60f, 0.5f}}, string));
    s.Add(Poly(std::move(limb), wood));
    s.Add(Box({0.52f, 0.5f}, {0.36f, 0.025f}, 0.0f, shaft));
    s.Add(Poly({{0.98f, 0.5f}, {0.84f, 0.41f}, {0.84f, 0.59f}}, head));
    s.Add(Poly({{0.16f, 0.5f}, {0.08f, 0.42f}, {0.22f, 0.42f}, {0.28f, 0.5f}, {0.22f, 0.58f}, {0.08f, 0.58f}},
               {0.92f, 0.30f, 0.25f, 1.0f}));
    return s;
}

// A cannon on its wheel with a ball in flight: the cannon tower's button.
VectorSprite Cannon() {
    const glm::vec4 iron{0.22f, 0.24f, 0.28f, 1.0f}, shine{0.45f, 0.48f, 0.54f, 1.0f};
    const glm::vec4 wood{0.55f, 0.33f, 0.16f, 1.0f}, hub{0.95f, 0.78f, 0.30f, 1.0f};
    VectorSprite s;
    s.Add(Poly({{0.10f, 0.70f}, {0.70f, 0.28f}, {0.80f, 0.42f}, {0.20f, 0.84f}}, iron));
    // Shares the barrel's upper long edge and must follow the iron shape, or it would be hidden.
    s.Add(Poly({{0.10f, 0.70f}, {0.70f, 0.28f}, {0.73f, 0.32f}, {0.13f, 0.74f}}, shine));
    s.Add(Box({0.76f, 0.35f}, {0.05f, 0.11f}, 0.02f, iron));
    s.Add(Disc({0.38f, 0.74f}, 0.20f, wood));
    s.Add(Ring({0.38f, 0.74f}, 0.20f, 0.05f, {0.40f, 0.24f, 0.12f, 1.0f}));
    s.Add(Disc({0.38f, 0.74f}, 0.06f, hub));
    s.Add(Disc({0.90f, 0.14f}, 0.08f, iron));
    return s;
}

}  // namespace

void AddBattleSprites(engine::SpriteLibrary& library) {
    library.Register("Skull", Skull());
    library.Register("Sword", Sword());
    library.Register("Bow", Bow());
    library.Register("Cannon", Cannon());
}

}  // namespace game_sprites
