/*
 * Builds icons out of simple vector shapes and stores them by name in a map the caller passes in.
 * Each builder adds its shapes back to front within a unit square, x to the right and y downwards,
 * so the order of the Add calls decides what hides what. Shapes without a colour argument keep the
 * default colour of their helper. The helmets share one builder, which takes its colours from a
 * table and its shapes from a switch on the same index.
 */
#include <array>
#include <string>

#include "engine/ui/sprite_shapes.h"

namespace engine::sprite_shapes {
namespace {

constexpr glm::vec4 kGoldDark{0.80f, 0.55f, 0.12f, 1.0f};

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0xd9a43a becomes about (0.85, 0.64,
// 0.23).
glm::vec4 Rgb(int hex) {
    return {float((hex >> 16) & 0xff) / 255.0f, float((hex >> 8) & 0xff) / 255.0f, float(hex & 0xff) / 255.0f,
            1.0f};
}

VectorSprite Key() {
    VectorSprite s;
    // The dark ring reaches further out than the gold one over it, which leaves a dark rim.
    s.Add(Ring({0.30f, 0.36f}, 0.20f, 0.08f, kGoldDark)).Add(Ring({0.30f, 0.36f}, 0.17f, 0.06f, kGold));
    s.Add(Poly({{0.42f, 0.48f}, {0.50f, 0.40f}, {0.92f, 0.82f}, {0.84f, 0.90f}}, kGold));
    // Both teeth start inside the shaft and stick out past its upper right edge; the second is the
    // first moved by 0.10 along each axis.
    s.Add(Poly({{0.70f, 0.68f}, {0.78f, 0.60f}, {0.86f, 0.68f}, {0.78f, 0.76f}}, kGoldDark));
    s.Add(Poly({{0.80f, 0.78f}, {0.88f, 0.70f}, {0.96f, 0.78f}, {0.88f, 0.86f}}, kGoldDark));
    return s;
}

VectorSprite Chest(bool open) {
    const glm::vec4 wood = Rgb(0x9a5b2e), woodDark = Rgb(0x6b3c1d), band = Rgb(0xd9a43a);
    VectorSprite s;
    if (open) {
        // Boxes are given by centre and half size, so this one spans 0.10 to 0.90 across and 0.16
        // to 0.44 down.
        s.Add(Box({0.5f, 0.30f}, {0.40f, 0.14f}, 0.06f, woodDark));
        s.Add(Box({0.5f, 0.46f}, {0.36f, 0.05f}, 0.02f, Rgb(0xfff1a8)));
    } else {
        s.Add(Box({0.5f, 0.38f}, {0.42f, 0.16f}, 0.10f, wood));
        s.Add(Box({0.5f, 0.38f}, {0.42f, 0.03f}, 0.0f, band));
    }
    // Added after the lid so that it hides the overlap: the closed lid reaches down to 0.54 and
    // the body starts at 0.50.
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
    // The body starts at 0.40 and covers the lower half of the ring centred at 0.38, so just the
    // upper arc shows as a shackle.
    s.Add(Box({0.5f, 0.64f}, {0.30f, 0.24f}, 0.06f, body));
    s.Add(Disc({0.5f, 0.60f}, 0.06f, dark)).Add(Box({0.5f, 0.70f}, {0.025f, 0.07f}, 0.01f, dark));
    return s;
}

VectorSprite Gear() {
    VectorSprite s;
    std::vector<glm::vec2> teeth;
    for (int i = 0; i < 16; ++i) {
        const float a = float(i) * std::numbers::pi_v<float> / 8.0f + 0.1f;
        // Even steps lie on the outer radius and odd ones on the inner, which makes 8 teeth from
        // 16 steps of 22.5 degrees.
        const float r = i % 2 == 0 ? 0.47f : 0.36f;
        teeth.push_back(glm::vec2(0.5f) + r * glm::vec2(std::cos(a), std::sin(a)));
        // Each step ends 0.1 radians before the next boundary and the next starts 0.1 after it.
        // Step 0 runs from 0.1 to about 0.29 and step 1 starts at about 0.49; the gap between them
        // becomes the sloping side of a tooth.
        const float b = a + std::numbers::pi_v<float> / 8.0f - 0.2f;
        teeth.push_back(glm::vec2(0.5f) + r * glm::vec2(std::cos(b), std::sin(b)));
    }
    s.Add(Poly(std::move(teeth)));
    // The hub is a dark disc painted over the gear, not a hole, so the background does not show
    // through.
    s.Add(Disc({0.5f, 0.5f}, 0.15f, Rgb(0x3a4250)));
    return s;
}

VectorSprite Speaker() {
    VectorSprite s;
    s.Add(Poly(
        {{0.10f, 0.38f}, {0.26f, 0.38f}, {0.50f, 0.16f}, {0.50f, 0.84f}, {0.26f, 0.62f}, {0.10f, 0.62f}}));
    // The arc has no centre point, so the polygon closes along the chord between its ends and
    // forms a filled sliver.
    s.Add(Poly(ArcPoints({0.50f, 0.5f}, 0.22f, -50.0f, 50.0f, 8)));
    std::vector<glm::vec2> wave = ArcPoints({0.50f, 0.5f}, 0.40f, -50.0f, 50.0f, 10);
    // The inner arc runs the other way, from 50 to -50, so the joined outline goes out along one
    // edge and back along the other. In the same direction it would cross itself.
    const std::vector<glm::vec2> inner = ArcPoints({0.50f, 0.5f}, 0.32f, 50.0f, -50.0f, 10);
    wave.insert(wave.end(), inner.begin(), inner.end());
    s.Add(Poly(std::move(wave)));
    return s;
}

VectorSprite Vibration() {
    VectorSprite s;
    s.Add(Box({0.5f, 0.5f}, {0.17f, 0.34f}, 0.06f));
    s.Add(Box({0.5f, 0.48f}, {0.12f, 0.24f}, 0.02f, Rgb(0x3a4250)));
    // Each pair of x values adds up to 1, which keeps the bars symmetric about the middle; the
    // outer pair is shorter.
    for (float x : {0.16f, 0.84f}) s.Add(Box({x, 0.5f}, {0.03f, 0.18f}, 0.02f));
    for (float x : {0.06f, 0.94f}) s.Add(Box({x, 0.5f}, {0.025f, 0.10f}, 0.02f));
    return s;
}

VectorSprite Gift() {
    const glm::vec4 box = Rgb(0xe2463c), ribbon = Rgb(0xffd24a);
    VectorSprite s;
    s.Add(Box({0.5f, 0.66f}, {0.36f, 0.26f}, 0.03f, box));
    s.Add(Box({0.5f, 0.38f}, {0.42f, 0.08f}, 0.03f, Rgb(0xf0584c)));
    // Added after the box and the lid because it crosses both. It starts at 0.30, the top of the
    // lid, where the two bow loops meet.
    s.Add(Box({0.5f, 0.62f}, {0.07f, 0.32f}, 0.0f, ribbon));
    s.Add(Poly({{0.5f, 0.30f}, {0.26f, 0.12f}, {0.22f, 0.30f}}, ribbon));
    s.Add(Poly({{0.5f, 0.30f}, {0.74f, 0.12f}, {0.78f, 0.30f}}, ribbon));
    return s;
}

VectorSprite Rays() {
    VectorSprite s;
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) * std::numbers::pi_v<float> / 6.0f;
        // Wedges start every 30 degrees and are 0.16 radians wide, about 9 degrees, so clear gaps
        // remain between them.
        const float b = a + 0.16f;
        s.Add(Poly({{0.5f, 0.5f},
                    glm::vec2(0.5f) + 0.5f * glm::vec2(std::cos(a), std::sin(a)),
                    glm::vec2(0.5f) + 0.5f * glm::vec2(std::cos(b), std::sin(b))},
                   {1.0f, 1.0f, 1.0f, 0.55f}));
    }
    s.Add(Disc({0.5f, 0.5f}, 0.24f, {1.0f, 1.0f, 1.0f, 0.35f}));
    return s;
}

VectorSprite Cross() {
    VectorSprite s;
    s.Add(Poly({{0.20f, 0.30f}, {0.30f, 0.20f}, {0.80f, 0.70f}, {0.70f, 0.80f}}));
    // The first bar mirrored about x = 0.5; the two cross at the centre.
    s.Add(Poly({{0.70f, 0.20f}, {0.80f, 0.30f}, {0.30f, 0.80f}, {0.20f, 0.70f}}));
    return s;
}

VectorSprite Play(bool back) {
    VectorSprite s;
    if (back)
        s.Add(Poly({{0.72f, 0.16f}, {0.14f, 0.5f}, {0.72f, 0.84f}}));
    else
        s.Add(Poly({{0.28f, 0.16f}, {0.86f, 0.5f}, {0.28f, 0.84f}}));
    return s;
}

VectorSprite Pointer() {
    VectorSprite s;
    s.Add(Poly({{0.15f, 0.10f}, {0.85f, 0.10f}, {0.5f, 0.92f}}, kOutline));
    // A smaller triangle inside the first leaves the outline visible as a border, with the tip
    // pointing down.
    s.Add(Poly({{0.26f, 0.18f}, {0.74f, 0.18f}, {0.5f, 0.76f}}, kWhite));
    return s;
}

// The helmets, drawn front on in the colours of their models.
struct HelmetLook {
    int main, accent;
};

// A rounded cap over the head: the base of most helmets.
void Dome(VectorSprite& s, glm::vec4 color, float top = 0.22f) {
    std::vector<glm::vec2> dome = ArcPoints({0.5f, 0.64f}, 0.40f, 180.0f, 360.0f, 18);
    // Stretches the half circle vertically while its ends stay at 0.64. Its highest point, 0.24,
    // moves to top: the factor is 1.05 for 0.22 and 0.95 for 0.26.
    for (glm::vec2& p : dome) p.y = 0.64f - (0.64f - p.y) * (0.64f - top) / 0.40f;
    s.Add(Poly(std::move(dome), color));
    // The brim is the dome colour darkened by a fifth with alpha kept, and sticks out 0.04 on each
    // side.
    s.Add(Box({0.5f, 0.66f}, {0.44f, 0.05f}, 0.03f, color * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f)));
}

// The index must lie between 0 and 14. It picks both the table row and the case, so a reordered
// row needs its case moved with it.
VectorSprite Helmet(int index) {
    static constexpr std::array<HelmetLook, 15> kLooks = {{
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
    const HelmetLook look = kLooks[size_t(index)];
    const glm::vec4 main = Rgb(look.main), accent = Rgb(look.accent);
    VectorSprite s;
    switch (index) {
        case 0:
            Dome(s, main);
            s.Add(Disc({0.5f, 0.44f}, 0.10f, Rgb(0x7a5a12))).Add(Disc({0.5f, 0.44f}, 0.07f, accent));
            break;
        case 1:
            // The horns come before the dome, which hides their roots.
            s.Add(Poly({{0.16f, 0.50f}, {0.04f, 0.12f}, {0.26f, 0.40f}}, accent));
            s.Add(Poly({{0.84f, 0.50f}, {0.96f, 0.12f}, {0.74f, 0.40f}}, accent));
            Dome(s, main);
            s.Add(Box({0.5f, 0.50f}, {0.04f, 0.20f}, 0.01f, Rgb(0x6f7880)));
            break;
        case 2:
            s.Add(Box({0.5f, 0.52f}, {0.34f, 0.38f}, 0.16f, main));
            s.Add(Box({0.5f, 0.52f}, {0.26f, 0.04f}, 0.02f, accent));
            s.Add(Box({0.5f, 0.66f}, {0.03f, 0.12f}, 0.01f, accent));
            // The plume's base at 0.16 lies just inside the shell, whose top is at 0.14, so no gap
            // shows.
            s.Add(Poly({{0.46f, 0.16f}, {0.54f, 0.16f}, {0.60f, 0.04f}, {0.40f, 0.04f}}, Rgb(0xd8343a)));
            break;
        case 3:
            // A concave outline: three peaks at x 0.12, 0.5 and 0.88 with notches between them,
            // the middle peak highest.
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
            // The brim comes last and covers the bottom of the crown, which ends at 0.64 while the
            // brim starts at 0.60.
            s.Add(Box({0.5f, 0.66f}, {0.46f, 0.06f}, 0.05f, main));
            break;
        case 7:
            s.Add(Disc({0.32f, 0.32f}, 0.18f, main)).Add(Disc({0.68f, 0.32f}, 0.18f, main));
            s.Add(Disc({0.5f, 0.24f}, 0.20f, main));
            // Starts at 0.46, above the lower edge of the side discs at 0.50, so the puffs and the
            // band join.
            s.Add(Box({0.5f, 0.60f}, {0.26f, 0.14f}, 0.03f, main));
            s.Add(Box({0.5f, 0.70f}, {0.28f, 0.04f}, 0.02f, accent));
            break;
        case 8:
            s.Add(Box({0.5f, 0.40f}, {0.22f, 0.30f}, 0.02f, main));
            s.Add(Box({0.5f, 0.58f}, {0.22f, 0.05f}, 0.0f, accent));
            s.Add(Box({0.5f, 0.72f}, {0.42f, 0.05f}, 0.04f, main));
            break;
        case 9:
            // The lower top of 0.26 leaves room for the bobble, which reaches from 0.08 to 0.28
            // and so still touches the dome.
            Dome(s, main, 0.26f);
            s.Add(Box({0.5f, 0.64f}, {0.42f, 0.08f}, 0.04f, accent));
            s.Add(Disc({0.5f, 0.18f}, 0.10f, accent));
            break;
        case 10:
            // The crest goes in before the dome, which covers the foot of the V.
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
            // The shell starts at 0.18, so it hides the lower part of this crest, which runs from
            // 0.04 to 0.36.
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
            s.Add(Box({0.40f, 0.46f}, {0.08f, 0.04f}, 0.03f, {1, 1, 1, 0.6f}));
            break;
        case 13:
            s.Add(Poly({{0.5f, 0.14f}, {0.76f, 0.80f}, {0.24f, 0.80f}}, main));
            // The stripe's sides follow the slope of the cone: at y 0.48 the cone spans about 0.37
            // to 0.63 and the stripe 0.38 to 0.62.
            s.Add(Poly({{0.38f, 0.48f}, {0.62f, 0.48f}, {0.66f, 0.58f}, {0.34f, 0.58f}}, Rgb(0x6fd0f0)));
            s.Add(Disc({0.5f, 0.12f}, 0.09f, accent));
            break;
        // Takes index 14, the last row. The eyes follow the dome because they overlap its top
        // edge.
        default:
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

// Assigns through operator[], so an entry already stored under one of these names is replaced.
void AddDialogSprites(std::map<std::string, VectorSprite, std::less<>>& m) {
    m["Key"] = Key();
    m["Chest"] = Chest(false);
    m["ChestOpen"] = Chest(true);
    m["Padlock"] = Padlock();
    m["Gear"] = Gear();
    m["Speaker"] = Speaker();
    m["Vibration"] = Vibration();
    m["Gift"] = Gift();
    m["Rays"] = Rays();
    m["Cross"] = Cross();
    m["Play"] = Play(false);
    m["Back"] = Play(true);
    m["Pointer"] = Pointer();
    // Makes Helmet0 to Helmet14. The bound must match the size of kLooks; a further helmet needs a
    // row, a case and a higher bound here.
    for (int i = 0; i < 15; ++i) m["Helmet" + std::to_string(i)] = Helmet(i);
}

}  // namespace engine::sprite_shapes
