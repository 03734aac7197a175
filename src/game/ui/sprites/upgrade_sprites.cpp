#include "game/ui/sprites/game_sprites.h"

#include <vector>

#include <glm/geometric.hpp>

#include "engine/ui/sprite_library.h"
#include "engine/ui/sprite_shapes.h"
#include "game/ui/sprites/sprite_palette.h"

namespace game_sprites {
namespace {
using namespace engine::sprite_shapes;
using engine::VectorSprite;

constexpr glm::vec4 kSteel{0.78f, 0.82f, 0.88f, 1.0f};
constexpr glm::vec4 kShine{0.96f, 0.98f, 1.0f, 1.0f};
constexpr glm::vec4 kBark{0.50f, 0.31f, 0.15f, 1.0f};
constexpr glm::vec4 kCut{0.88f, 0.68f, 0.42f, 1.0f};
constexpr glm::vec4 kSpeed{0.62f, 0.86f, 1.0f, 1.0f};

// The same outline grown about its middle: a dark rim that keeps the picture apart from the gold
// rays behind it.
Shape Rim(const std::vector<glm::vec2>& points, float grow) {
    glm::vec2 middle(0.0f);
    for (const glm::vec2& p : points) middle += p;
    middle /= float(points.size());
    std::vector<glm::vec2> out;
    for (const glm::vec2& p : points) out.push_back(p + glm::normalize(p - middle) * grow);
    return Poly(std::move(out), kOutline);
}

// A strip of `half` width each side of the line from a to b.
std::vector<glm::vec2> Strip(glm::vec2 a, glm::vec2 b, float half) {
    const glm::vec2 d = glm::normalize(b - a);
    const glm::vec2 n = glm::vec2(-d.y, d.x) * half;
    return {a - n, a + n, b + n, b - n};
}

// A log lying across, its cut end to the right.
void Log(VectorSprite& s, glm::vec2 centre, float halfLength, float radius) {
    Shape body;
    body.kind = Kind::Capsule;
    body.center = centre;
    body.halfSize = {halfLength, radius};
    body.color = kBark;
    s.Add(body);
    const glm::vec2 end{centre.x + halfLength - radius, centre.y};
    s.Add(Disc(end, radius * 0.92f, kCut)).Add(Ring(end, radius * 0.5f, radius * 0.16f, kBark));
}

// Swift boots: a winged boot with speed lines behind its heel.
VectorSprite Boots() {
    const glm::vec4 leather{0.62f, 0.36f, 0.17f, 1.0f}, cuff{0.84f, 0.56f, 0.28f, 1.0f};
    VectorSprite s;
    s.Add(Poly({{0.30f, 0.42f},
                {0.04f, 0.20f},
                {0.14f, 0.34f},
                {0.02f, 0.36f},
                {0.14f, 0.46f},
                {0.04f, 0.52f},
                {0.30f, 0.56f}},
               kWhite));
    s.Add(Box({0.44f, 0.40f}, {0.15f, 0.26f}, 0.04f, leather));
    s.Add(Poly({{0.29f, 0.56f}, {0.70f, 0.56f}, {0.86f, 0.64f}, {0.90f, 0.80f}, {0.29f, 0.80f}}, leather));
    s.Add(Box({0.44f, 0.15f}, {0.18f, 0.06f}, 0.03f, cuff));
    s.Add(Box({0.60f, 0.84f}, {0.32f, 0.045f}, 0.02f, kOutline));
    for (const float y : {0.64f, 0.74f}) s.Add(Box({0.12f, y}, {0.09f, 0.022f}, 0.02f, kSpeed));
    return s;
}

// A sharp axe: a steel head with a bright edge on a wooden haft, and a glint.
VectorSprite Axe() {
    VectorSprite s;
    s.Add(Poly(Strip({0.20f, 0.94f}, {0.58f, 0.16f}, 0.045f), kBark));
    const std::vector<glm::vec2> blade{{0.48f, 0.20f}, {0.66f, 0.12f}, {0.86f, 0.04f}, {0.96f, 0.24f},
                                       {0.92f, 0.46f}, {0.72f, 0.38f}, {0.54f, 0.34f}};
    s.Add(Rim(blade, 0.025f)).Add(Poly(blade, kSteel));
    s.Add(
        Poly({{0.86f, 0.04f}, {0.96f, 0.24f}, {0.92f, 0.46f}, {0.85f, 0.42f}, {0.89f, 0.24f}, {0.81f, 0.08f}},
             kShine));
    s.Add(Box({0.50f, 0.27f}, {0.07f, 0.09f}, 0.02f, {0.44f, 0.48f, 0.55f, 1.0f}));
    s.Add(Poly(StarPoints({0.80f, 0.70f}, 0.15f, 0.04f, 4), kGold));
    return s;
}

// The woodsman's grip: a gloved hand round a log, a second log under it (each log counts twice).
VectorSprite Grip() {
    const glm::vec4 glove{0.86f, 0.58f, 0.30f, 1.0f}, crease{0.52f, 0.30f, 0.12f, 1.0f};
    VectorSprite s;
    Log(s, {0.50f, 0.86f}, 0.40f, 0.10f);
    s.Add(Box({0.46f, 0.36f}, {0.21f, 0.21f}, 0.12f, glove));
    Log(s, {0.50f, 0.60f}, 0.44f, 0.13f);
    for (const float x : {0.31f, 0.42f, 0.53f, 0.64f}) {
        s.Add(Box({x, 0.58f}, {0.058f, 0.125f}, 0.055f, crease));
        s.Add(Box({x, 0.575f}, {0.046f, 0.11f}, 0.046f, glove));
    }
    s.Add(Box({0.46f, 0.15f}, {0.23f, 0.06f}, 0.03f, crease));
    return s;
}

// Quick hands: a lightning bolt through the arc of a fast swing.
VectorSprite Swing() {
    VectorSprite s;
    std::vector<glm::vec2> arc = ArcPoints({0.5f, 0.62f}, 0.44f, 190.0f, 350.0f, 20);
    const std::vector<glm::vec2> inner = ArcPoints({0.5f, 0.62f}, 0.34f, 350.0f, 190.0f, 20);
    arc.insert(arc.end(), inner.begin(), inner.end());
    s.Add(Poly(std::move(arc), kSpeed));
    const std::vector<glm::vec2> bolt{{0.60f, 0.04f}, {0.28f, 0.54f}, {0.48f, 0.54f}, {0.38f, 0.96f},
                                      {0.74f, 0.40f}, {0.54f, 0.40f}, {0.68f, 0.04f}};
    s.Add(Rim(bolt, 0.035f)).Add(Poly(bolt, kGold));
    for (const float y : {0.78f, 0.88f}) s.Add(Box({0.80f, y}, {0.10f, 0.022f}, 0.02f, kSpeed));
    return s;
}

}  // namespace

void AddUpgradeSprites(engine::SpriteLibrary& library) {
    library.Register("UpgradeBoots", Boots());
    library.Register("UpgradeAxe", Axe());
    library.Register("UpgradeGrip", Grip());
    library.Register("UpgradeSwing", Swing());
}

}  // namespace game_sprites
