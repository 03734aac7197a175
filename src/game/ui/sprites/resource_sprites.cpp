/*
 * Draws the currencies and resources as layered flat shapes and registers them by name. Solid
 * objects get their depth from neighbouring polygons in lighter and darker tones instead of from
 * gradients. Those polygons repeat each other's corner coordinates, so a corner that moves must be
 * moved in every polygon that uses it. Shapes are painted in the order they are added, the base
 * silhouette first and the details over it.
 */
#include "game/ui/sprites/game_sprites.h"

#include "engine/ui/sprite_library.h"
#include "engine/ui/sprite_shapes.h"

namespace game_sprites {
namespace {
using namespace engine::sprite_shapes;
using engine::VectorSprite;

VectorSprite Coin() {
    const glm::vec4 rim(0.80f, 0.55f, 0.10f, 1.0f), face(1.0f, 0.80f, 0.20f, 1.0f);
    const glm::vec4 inner(0.93f, 0.66f, 0.13f, 1.0f), shine(1.0f, 0.95f, 0.70f, 0.9f);
    VectorSprite s;
    // The smaller face leaves 0.07 of the darker disc visible as the rim.
    s.Add(Disc({0.5f, 0.5f}, 0.47f, rim)).Add(Disc({0.5f, 0.5f}, 0.40f, face));
    s.Add(Ring({0.5f, 0.5f}, 0.29f, 0.05f, inner));
    s.Add(Poly(StarPoints({0.5f, 0.51f}, 0.17f, 0.08f, 5), inner));
    // The corner radius equals the half height, which rounds the highlight's ends fully; at 0.9
    // opacity a little of the coin shows through.
    s.Add(Box({0.34f, 0.26f}, {0.07f, 0.03f}, 0.03f, shine));
    return s;
}

// The battle's coins: silver with a shield, so they never pass for the shop's gold ones.
VectorSprite BattleCoin() {
    const glm::vec4 rim(0.42f, 0.50f, 0.62f, 1.0f), face(0.80f, 0.86f, 0.94f, 1.0f);
    const glm::vec4 shield(0.30f, 0.42f, 0.62f, 1.0f), shine(1.0f, 1.0f, 1.0f, 0.9f);
    VectorSprite s;
    // The same radii as in Coin, so both kinds of coin have the same size.
    s.Add(Disc({0.5f, 0.5f}, 0.47f, rim)).Add(Disc({0.5f, 0.5f}, 0.40f, face));
    s.Add(Poly({{0.31f, 0.27f}, {0.69f, 0.27f}, {0.69f, 0.50f}, {0.5f, 0.76f}, {0.31f, 0.50f}}, shield));
    // Drawn in the face's colour, the bar looks like a slot cut through the shield.
    s.Add(Box({0.5f, 0.47f}, {0.035f, 0.15f}, 0.01f, face));
    s.Add(Box({0.34f, 0.24f}, {0.07f, 0.03f}, 0.03f, shine));
    return s;
}

VectorSprite Gem() {
    VectorSprite s;
    // The full outline in the darkest blue. After the two lighter facets are laid over it, it
    // shows only along the lower sides.
    s.Add(Poly({{0.25f, 0.12f}, {0.75f, 0.12f}, {0.95f, 0.38f}, {0.5f, 0.92f}, {0.05f, 0.38f}},
               {0.15f, 0.55f, 0.95f, 1.0f}));
    s.Add(Poly({{0.25f, 0.12f}, {0.75f, 0.12f}, {0.95f, 0.38f}, {0.05f, 0.38f}}, {0.45f, 0.80f, 1.0f, 1.0f}));
    s.Add(Poly({{0.30f, 0.38f}, {0.70f, 0.38f}, {0.5f, 0.85f}}, {0.30f, 0.68f, 1.0f, 1.0f}));
    return s;
}

VectorSprite WoodLog() {
    const glm::vec4 bark(0.45f, 0.28f, 0.13f, 1.0f), wood(0.85f, 0.65f, 0.40f, 1.0f);
    const glm::vec4 grain(0.65f, 0.45f, 0.25f, 1.0f);
    // Filled in field by field because the body is a capsule, unlike the boxes, discs and polygons
    // that come from helper calls.
    Shape body;
    body.kind = Kind::Capsule;
    body.center = {0.46f, 0.5f};
    body.halfSize = {0.42f, 0.22f};
    body.color = bark;
    VectorSprite s;
    s.Add(body).Add(Box({0.45f, 0.42f}, {0.28f, 0.025f}, 0.02f, grain));
    s.Add(Box({0.40f, 0.58f}, {0.22f, 0.025f}, 0.02f, grain));
    // The cut face comes after the bark and the grain lines because it covers their right ends.
    s.Add(Disc({0.78f, 0.5f}, 0.2f, wood)).Add(Ring({0.78f, 0.5f}, 0.11f, 0.035f, grain));
    return s;
}

// A rough grey-blue stone with a lit facet.
VectorSprite Mineral() {
    VectorSprite s;
    s.Add(Poly({{0.22f, 0.30f},
                {0.50f, 0.12f},
                {0.80f, 0.24f},
                {0.94f, 0.58f},
                {0.74f, 0.88f},
                {0.30f, 0.90f},
                {0.06f, 0.62f}},
               {0.36f, 0.42f, 0.52f, 1.0f}));
    // The lit facet reuses the silhouette's three upper corners. The next polygon joins it along
    // the edge from (0.58, 0.50) to (0.80, 0.24), and the dark base stays visible at the lower
    // left.
    s.Add(Poly({{0.22f, 0.30f}, {0.50f, 0.12f}, {0.80f, 0.24f}, {0.58f, 0.50f}, {0.30f, 0.52f}},
               {0.62f, 0.70f, 0.80f, 1.0f}));
    s.Add(
        Poly({{0.58f, 0.50f}, {0.80f, 0.24f}, {0.94f, 0.58f}, {0.74f, 0.88f}}, {0.46f, 0.53f, 0.64f, 1.0f}));
    return s;
}

// An ingot: a steel trapezoid with a bright top face.
VectorSprite IronIngot() {
    VectorSprite s;
    // Front, top and right side meet at (0.80, 0.40) and share their edges, so they join without
    // gaps.
    s.Add(
        Poly({{0.06f, 0.78f}, {0.20f, 0.40f}, {0.80f, 0.40f}, {0.94f, 0.78f}}, {0.42f, 0.46f, 0.52f, 1.0f}));
    s.Add(
        Poly({{0.20f, 0.40f}, {0.34f, 0.24f}, {0.90f, 0.24f}, {0.80f, 0.40f}}, {0.78f, 0.82f, 0.88f, 1.0f}));
    s.Add(
        Poly({{0.80f, 0.40f}, {0.90f, 0.24f}, {0.98f, 0.60f}, {0.94f, 0.78f}}, {0.56f, 0.60f, 0.68f, 1.0f}));
    return s;
}

// A tall violet crystal with a smaller one leaning on it.
VectorSprite Crystal() {
    VectorSprite s;
    s.Add(Poly({{0.50f, 0.04f}, {0.70f, 0.30f}, {0.64f, 0.94f}, {0.36f, 0.94f}, {0.30f, 0.30f}},
               {0.62f, 0.30f, 0.90f, 1.0f}));
    // Shares the tip and the right shoulder with the silhouette and lights only that side.
    s.Add(Poly({{0.50f, 0.04f}, {0.70f, 0.30f}, {0.52f, 0.94f}}, {0.82f, 0.60f, 1.0f, 1.0f}));
    // Added last, so it stands in front where it overlaps the tall crystal's left edge.
    s.Add(Poly({{0.18f, 0.40f}, {0.34f, 0.58f}, {0.36f, 0.94f}, {0.14f, 0.94f}, {0.06f, 0.60f}},
               {0.48f, 0.22f, 0.76f, 1.0f}));
    return s;
}

}  // namespace

void AddResourceSprites(engine::SpriteLibrary& library) {
    // The sprites are built here, at registration, not when they are first shown.
    library.Register("Coin", Coin());
    library.Register("BattleCoin", BattleCoin());
    library.Register("Gem", Gem());
    library.Register("WoodLog", WoodLog());
    library.Register("Mineral", Mineral());
    library.Register("IronIngot", IronIngot());
    library.Register("Crystal", Crystal());
}

}  // namespace game_sprites
