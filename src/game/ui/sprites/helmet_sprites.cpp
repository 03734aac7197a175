/*
 * Draws the shop's helmets from a table of colour pairs and a switch that holds the shapes for
 * each index. AddHelmetSprites walks the indices, Helmet picks the colours and builds the sprite,
 * and Dome supplies the cap that several of them start from. Table row, switch case and the number
 * in the registered name are the same index, so they must be reordered together. Later shapes
 * cover earlier ones, which many cases use to hide the roots of horns and crests.
 */
#include "game/ui/sprites/game_sprites.h"

#include <array>
#include <string>
#include <vector>

#include "engine/ui/sprite_library.h"
#include "engine/ui/sprite_shapes.h"
#include "game/ui/sprites/sprite_palette.h"

namespace game_sprites {
namespace {
using namespace engine::sprite_shapes;
using engine::VectorSprite;

// Sizes the colour table and bounds the registration loop. Raised without a new table row, it
// would leave a zero-filled, black entry that falls into the switch's default drawing.
constexpr int kHelmetCount = 15;

// The helmets, drawn front on in the colours of their models.
struct HelmetLook {
    // Both written as 0xrrggbb and converted by Rgb when the sprite is built.
    int main, accent;
};

// A rounded cap over the head: the base of most helmets.
void Dome(VectorSprite& s, glm::vec4 color, float top = 0.22f) {
    std::vector<glm::vec2> dome = ArcPoints({0.5f, 0.64f}, 0.40f, 180.0f, 360.0f, 18);
    // Stretches the half circle vertically about its base line at y 0.64, leaving the width alone,
    // so that its apex moves from y 0.24 to `top`. With 0.22 the factor is 0.42 / 0.40 = 1.05;
    // with 0.26 it is 0.95.
    for (glm::vec2& p : dome) p.y = 0.64f - (0.64f - p.y) * (0.64f - top) / 0.40f;
    s.Add(Poly(std::move(dome), color));
    // The band hides the dome's straight lower edge. It takes the cap's colour at 80 percent
    // brightness; the fourth factor stays 1 to keep the opacity.
    s.Add(Box({0.5f, 0.66f}, {0.44f, 0.05f}, 0.03f, color * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f)));
}

VectorSprite Helmet(int index) {
    static constexpr std::array<HelmetLook, kHelmetCount> kLooks = {{
        {0xf2b632, 0xfff2a8},  // miner
        {0x9aa4ad, 0xf4efe0},  // horned
        {0xc3ccd6, 0x2b2f36},  // knight
        {0xf4c430, 0xd8343a},  // crown
        {0x3f5bd6, 0xf4d35e},  // wizard
        {0x2a2a2e, 0xf2f2f2},  // pirate
        {0x9a6233, 0x5a3417},  // cowboy
        {0xf7f7f7, 0xdadada},  // chef
        {0x1f1f24, 0xc8323a},  // top hat
        {0xd83b3b, 0xffffff},  // beanie
        {0x8a1f24, 0xe8b33a},  // samurai
        {0xc88a3a, 0xd8343a},  // crested
        {0xeef1f4, 0x2a3f66},  // astronaut
        {0xef6fb0, 0xffe14d},  // party
        {0x4cae4c, 0xffffff},  // frog
    }};
    // The access is unchecked, so index must be 0 to kHelmetCount - 1. The switch's default does
    // not help with larger values, because this lookup comes first.
    const HelmetLook look = kLooks[size_t(index)];
    const glm::vec4 main = Rgb(look.main), accent = Rgb(look.accent);
    VectorSprite s;
    switch (index) {
        case 0:
            Dome(s, main);
            s.Add(Disc({0.5f, 0.44f}, 0.10f, Rgb(0x7a5a12))).Add(Disc({0.5f, 0.44f}, 0.07f, accent));
            break;
        case 1:
            // The horns go in before the dome, which then covers their inner corners and makes
            // them seem to grow from behind it.
            s.Add(Poly({{0.16f, 0.50f}, {0.04f, 0.12f}, {0.26f, 0.40f}}, accent));
            s.Add(Poly({{0.84f, 0.50f}, {0.96f, 0.12f}, {0.74f, 0.40f}}, accent));
            Dome(s, main);
            s.Add(Box({0.5f, 0.50f}, {0.04f, 0.20f}, 0.01f, Rgb(0x6f7880)));
            break;
        case 2:
            s.Add(Box({0.5f, 0.52f}, {0.34f, 0.38f}, 0.16f, main));
            s.Add(Box({0.5f, 0.52f}, {0.26f, 0.04f}, 0.02f, accent));
            s.Add(Box({0.5f, 0.66f}, {0.03f, 0.12f}, 0.01f, accent));
            // The plume's foot at y 0.16 lies just inside the shell, whose top is at 0.14, so no
            // gap opens between them.
            s.Add(Poly({{0.46f, 0.16f}, {0.54f, 0.16f}, {0.60f, 0.04f}, {0.40f, 0.04f}}, Rgb(0xd8343a)));
            break;
        case 3:
            s.Add(Poly({{0.12f, 0.74f},
                        {0.12f, 0.30f},
                        {0.31f, 0.50f},
                        {0.5f, 0.22f},
                        {0.69f, 0.50f},
                        {0.88f, 0.30f},
                        {0.88f, 0.74f}},
                       main));
            s.Add(Box({0.5f, 0.70f}, {0.38f, 0.05f}, 0.01f, Rgb(0xc99a1c)));
            s.Add(Disc({0.5f, 0.58f}, 0.06f, accent)).Add(Disc({0.26f, 0.60f}, 0.04f, Rgb(0x3a7bd5)));
            s.Add(Disc({0.74f, 0.60f}, 0.04f, Rgb(0x3a7bd5)));
            break;
        case 4:
            s.Add(Poly({{0.5f, 0.04f}, {0.78f, 0.72f}, {0.22f, 0.72f}}, main));
            s.Add(Box({0.5f, 0.74f}, {0.46f, 0.06f}, 0.04f, main * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f)));
            s.Add(Poly(StarPoints({0.52f, 0.44f}, 0.10f, 0.045f, 5), accent));
            break;
        case 5:
            s.Add(
                Poly({{0.04f, 0.46f}, {0.5f, 0.20f}, {0.96f, 0.46f}, {0.80f, 0.70f}, {0.20f, 0.70f}}, main));
            s.Add(Disc({0.5f, 0.48f}, 0.09f, accent));
            s.Add(Box({0.5f, 0.60f}, {0.06f, 0.02f}, 0.01f, accent));
            break;
        case 6:
            s.Add(Box({0.5f, 0.42f}, {0.22f, 0.22f}, 0.10f, main));
            s.Add(Box({0.5f, 0.56f}, {0.22f, 0.04f}, 0.0f, accent));
            // Added last to cover the foot of the crown; its upper edge at y 0.60 is exactly where
            // the hat band ends.
            s.Add(Box({0.5f, 0.66f}, {0.46f, 0.06f}, 0.05f, main));
            break;
        case 7:
            // Three overlapping discs of one colour merge into a single puffed outline.
            s.Add(Disc({0.32f, 0.32f}, 0.18f, main)).Add(Disc({0.68f, 0.32f}, 0.18f, main));
            s.Add(Disc({0.5f, 0.24f}, 0.20f, main));
            s.Add(Box({0.5f, 0.60f}, {0.26f, 0.14f}, 0.03f, main));
            s.Add(Box({0.5f, 0.70f}, {0.28f, 0.04f}, 0.02f, accent));
            break;
        case 8:
            s.Add(Box({0.5f, 0.40f}, {0.22f, 0.30f}, 0.02f, main));
            s.Add(Box({0.5f, 0.58f}, {0.22f, 0.05f}, 0.0f, accent));
            s.Add(Box({0.5f, 0.72f}, {0.42f, 0.05f}, 0.04f, main));
            break;
        case 9:
            // The lower cap makes room for the bobble, which reaches down to y 0.28 and so
            // overlaps the apex at 0.26.
            Dome(s, main, 0.26f);
            s.Add(Box({0.5f, 0.64f}, {0.42f, 0.08f}, 0.04f, accent));
            s.Add(Disc({0.5f, 0.18f}, 0.10f, accent));
            break;
        case 10:
            // A V-shaped crest whose lower tip at y 0.40 is hidden by the dome drawn next. Drawn
            // after the dome, the whole V would lie on its front.
            s.Add(Poly({{0.5f, 0.40f},
                        {0.22f, 0.06f},
                        {0.34f, 0.06f},
                        {0.5f, 0.30f},
                        {0.66f, 0.06f},
                        {0.78f, 0.06f}},
                       accent));
            Dome(s, main);
            s.Add(Poly({{0.06f, 0.64f}, {0.94f, 0.64f}, {0.86f, 0.80f}, {0.14f, 0.80f}}, main));
            break;
        case 11:
            // Only the part above the shell's top at y 0.18 stays visible; the shell covers the
            // rest.
            s.Add(Box({0.5f, 0.20f}, {0.06f, 0.16f}, 0.04f, accent));
            s.Add(Box({0.5f, 0.52f}, {0.32f, 0.34f}, 0.14f, main));
            s.Add(Poly({{0.30f, 0.46f},
                        {0.70f, 0.46f},
                        {0.56f, 0.60f},
                        {0.56f, 0.86f},
                        {0.44f, 0.86f},
                        {0.44f, 0.60f}},
                       Rgb(0x3b2a16)));
            break;
        case 12:
            s.Add(Disc({0.5f, 0.50f}, 0.42f, main));
            s.Add(Box({0.5f, 0.52f}, {0.28f, 0.18f}, 0.14f, accent));
            // The only translucent shape here: at 0.6 opacity the visor's colour shows through the
            // reflection.
            s.Add(Box({0.40f, 0.46f}, {0.08f, 0.04f}, 0.03f, {1, 1, 1, 0.6f}));
            break;
        case 13:
            s.Add(Poly({{0.5f, 0.14f}, {0.76f, 0.80f}, {0.24f, 0.80f}}, main));
            // The stripe widens downwards with the cone and stays just inside its slanted edges,
            // so a change to the cone needs new corners here.
            s.Add(Poly({{0.38f, 0.48f}, {0.62f, 0.48f}, {0.66f, 0.58f}, {0.34f, 0.58f}}, Rgb(0x6fd0f0)));
            s.Add(Disc({0.5f, 0.12f}, 0.09f, accent));
            break;
        default:
            // Reached by index 14, the frog. Each eye is a bump in the skin colour, then the
            // white, then a pupil set 0.01 lower.
            Dome(s, main);
            for (float x : {0.30f, 0.70f}) {
                s.Add(Disc({x, 0.26f}, 0.13f, main));
                s.Add(Disc({x, 0.26f}, 0.08f, accent)).Add(Disc({x, 0.27f}, 0.04f, kOutline));
            }
            break;
    }
    return s;
}

}  // namespace

void AddHelmetSprites(engine::SpriteLibrary& library) {
    // The index becomes part of the sprite's name, so moving a helmet to another index changes
    // what an existing name shows.
    for (int i = 0; i < kHelmetCount; ++i) library.Register("Helmet" + std::to_string(i), Helmet(i));
}

}  // namespace game_sprites
