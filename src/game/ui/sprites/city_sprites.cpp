/*
 * Draws the city icons and a set of rival flags, then registers them all by name. The icons are
 * fixed pictures in a unit square with y growing downwards, painted back to front. Flags are data
 * instead: FlagLooks lists colours and a pattern, Flag turns one entry into a sprite, and
 * AddCitySprites names the result by its place in the list.
 */
#include <string>
#include <vector>

#include "engine/ui/sprite_library.h"
#include "engine/ui/sprite_shapes.h"
#include "game/ui/sprites/game_sprites.h"
#include "game/ui/sprites/sprite_palette.h"

namespace game_sprites {
namespace {
using namespace engine::sprite_shapes;
using engine::VectorSprite;

VectorSprite Hammer() {
    const glm::vec4 wood{0.72f, 0.46f, 0.22f, 1.0f}, grain{0.55f, 0.33f, 0.15f, 1.0f};
    const glm::vec4 steel{0.62f, 0.66f, 0.72f, 1.0f}, shine{0.86f, 0.89f, 0.93f, 1.0f};
    VectorSprite s;
    s.Add(Poly({{0.20f, 0.92f}, {0.10f, 0.82f}, {0.56f, 0.36f}, {0.66f, 0.46f}}, wood));
    // Covers exactly the lower half of the handle: 0.15, 0.87 is the midpoint of its end edge from
    // 0.10, 0.82 to 0.20, 0.92.
    s.Add(Poly({{0.20f, 0.92f}, {0.15f, 0.87f}, {0.61f, 0.41f}, {0.66f, 0.46f}}, grain));
    // The handle stops inside the head, so the head is added after it to hide the end.
    s.Add(Poly({{0.30f, 0.30f}, {0.52f, 0.08f}, {0.92f, 0.48f}, {0.70f, 0.70f}}, steel));
    s.Add(Poly({{0.30f, 0.30f}, {0.52f, 0.08f}, {0.60f, 0.16f}, {0.38f, 0.38f}}, shine));
    return s;
}

VectorSprite Bomb() {
    const glm::vec4 body{0.16f, 0.16f, 0.20f, 1.0f}, shine{0.45f, 0.47f, 0.55f, 1.0f};
    const glm::vec4 cap{0.55f, 0.56f, 0.60f, 1.0f}, fuse{0.80f, 0.62f, 0.35f, 1.0f};
    VectorSprite s;
    s.Add(Disc({0.46f, 0.60f}, 0.34f, body));
    s.Add(Disc({0.34f, 0.48f}, 0.08f, shine));
    s.Add(Box({0.62f, 0.28f}, {0.09f, 0.07f}, 0.02f, cap));
    s.Add(Poly({{0.66f, 0.22f}, {0.74f, 0.10f}, {0.78f, 0.13f}, {0.70f, 0.24f}}, fuse));
    // The spark comes last and covers the tip of the fuse.
    s.Add(Poly(StarPoints({0.80f, 0.09f}, 0.09f, 0.04f, 5), {1.0f, 0.78f, 0.20f, 1.0f}));
    return s;
}

VectorSprite House() {
    const glm::vec4 wall{0.98f, 0.93f, 0.82f, 1.0f}, roof{0.86f, 0.30f, 0.22f, 1.0f};
    const glm::vec4 door{0.52f, 0.32f, 0.18f, 1.0f}, glass{0.55f, 0.80f, 0.95f, 1.0f};
    VectorSprite s;
    s.Add(Box({0.50f, 0.66f}, {0.32f, 0.24f}, 0.02f, wall));
    // The eaves pass the walls by 0.10 on both sides, and the roof's base at 0.46 overlaps the
    // wall's top at 0.42, so no gap shows.
    s.Add(Poly({{0.08f, 0.46f}, {0.50f, 0.10f}, {0.92f, 0.46f}}, roof));
    s.Add(Box({0.72f, 0.22f}, {0.05f, 0.10f}, 0.0f, roof));
    s.Add(Box({0.50f, 0.76f}, {0.09f, 0.14f}, 0.03f, door));
    s.Add(Box({0.30f, 0.62f}, {0.07f, 0.07f}, 0.01f, glass));
    s.Add(Box({0.70f, 0.62f}, {0.07f, 0.07f}, 0.01f, glass));
    return s;
}

// A rival's flag: a cloth of stripes or a cross, on the shared rounded outline.
struct FlagLook {
    // The first colour fills the whole cloth; the pattern paints the second over it, then the
    // third.
    glm::vec4 a, b, c;
    enum { Vertical, Horizontal, Cross, Diagonal } pattern;
};

VectorSprite Flag(const FlagLook& look) {
    // The cloth's edges, equal to the centre 0.5 plus or minus the half sizes 0.42 and 0.30 used
    // below; change them together.
    constexpr float x0 = 0.08f, x1 = 0.92f, y0 = 0.20f, y1 = 0.80f;
    VectorSprite s;
    s.Add(Box({0.5f, 0.5f}, {0.44f, 0.32f}, 0.05f, kOutline));
    s.Add(Box({0.5f, 0.5f}, {0.42f, 0.30f}, 0.04f, look.a));
    const float w = (x1 - x0) / 3.0f, h = (y1 - y0) / 3.0f;
    switch (look.pattern) {
        case FlagLook::Vertical:
            s.Add(Box({0.5f, 0.5f}, {w * 0.5f, 0.30f}, 0.0f, look.b));
            // The centre moves right by 0.01 and the half width shrinks by as much, so the right
            // edge stays on the cloth's: 0.79 + 0.13 = 0.92.
            s.Add(Box({x1 - w * 0.5f + 0.01f, 0.5f}, {w * 0.5f - 0.01f, 0.30f}, 0.03f, look.c));
            break;
        case FlagLook::Horizontal:
            s.Add(Box({0.5f, 0.5f}, {0.42f, h * 0.5f}, 0.0f, look.b));
            s.Add(Box({0.5f, y1 - h * 0.5f + 0.01f}, {0.42f, h * 0.5f - 0.01f}, 0.03f, look.c));
            break;
        case FlagLook::Cross:
            // Both wide bars go in before both narrow ones; otherwise the second wide bar would
            // cut through the narrow upright. With equal second and third colours the cross looks
            // plain.
            s.Add(Box({0.38f, 0.5f}, {0.07f, 0.30f}, 0.0f, look.b));
            s.Add(Box({0.5f, 0.5f}, {0.42f, 0.07f}, 0.0f, look.b));
            s.Add(Box({0.38f, 0.5f}, {0.03f, 0.30f}, 0.0f, look.c));
            s.Add(Box({0.5f, 0.5f}, {0.42f, 0.03f}, 0.0f, look.c));
            break;
        case FlagLook::Diagonal:
            s.Add(Poly(
                {{x0, y1}, {x0, y1 - 0.16f}, {x1 - 0.22f, y0}, {x1, y0}, {x1, y0 + 0.16f}, {x0 + 0.22f, y1}},
                look.b));
            // Sits in the upper left, clear of the band that climbs from the lower left corner to
            // the upper right.
            s.Add(Poly(StarPoints({0.26f, 0.34f}, 0.09f, 0.04f, 5), look.c));
            break;
    }
    return s;
}

const std::vector<FlagLook>& FlagLooks() {
    const glm::vec4 red{0.86f, 0.20f, 0.22f, 1}, white{0.97f, 0.97f, 0.95f, 1}, blue{0.16f, 0.33f, 0.72f, 1};
    const glm::vec4 green{0.15f, 0.58f, 0.32f, 1}, gold{1.0f, 0.80f, 0.20f, 1}, black{0.14f, 0.14f, 0.16f, 1};
    const glm::vec4 sky{0.45f, 0.72f, 0.95f, 1}, orange{0.96f, 0.52f, 0.16f, 1},
        purple{0.50f, 0.28f, 0.66f, 1};
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<FlagLook> looks = {
        {green, white, red, FlagLook::Vertical},    {blue, gold, red, FlagLook::Horizontal},
        {red, white, white, FlagLook::Cross},       {sky, white, gold, FlagLook::Diagonal},
        {black, red, gold, FlagLook::Horizontal},   {blue, white, blue, FlagLook::Cross},
        {orange, white, green, FlagLook::Vertical}, {purple, gold, white, FlagLook::Diagonal},
        {white, blue, red, FlagLook::Horizontal},   {gold, green, green, FlagLook::Cross},
    };
    return looks;
}

}  // namespace

void AddCitySprites(engine::SpriteLibrary& library) {
    library.Register("Hammer", Hammer());
    library.Register("Bomb", Bomb());
    library.Register("House", House());
    const std::vector<FlagLook>& looks = FlagLooks();
    // The index becomes the name, Flag0 to Flag9. Append new looks at the end: inserting one
    // earlier would give the later names other pictures.
    for (size_t i = 0; i < looks.size(); ++i) library.Register("Flag" + std::to_string(i), Flag(looks[i]));
}

}  // namespace game_sprites
