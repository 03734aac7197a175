#include "engine/ui/sprite_library.h"
#include "engine/ui/sprite_shapes.h"
#include "game/ui/sprites/game_sprites.h"
#include "game/ui/sprites/sprite_palette.h"

namespace game_sprites {
namespace {
using namespace engine::sprite_shapes;
using engine::VectorSprite;

// A hand pointing up with its index finger, fingertip near the top centre, in a dark outline;
// turned upside down, it points down.
VectorSprite Hand(bool down) {
    const glm::vec4 skin{1.0f, 0.86f, 0.70f, 1.0f}, shade{0.93f, 0.74f, 0.58f, 1.0f};
    const float o = 0.04f;
    const auto at = [down](float x, float y) { return glm::vec2(x, down ? 1.0f - y : y); };
    VectorSprite s;
    // Outline first, each shape grown by o, then the hand over it.
    s.Add(Box(at(0.46f, 0.30f), {0.09f + o, 0.26f + o}, 0.09f + o, kOutline));
    s.Add(Box(at(0.56f, 0.70f), {0.26f + o, 0.24f + o}, 0.12f + o, kOutline));
    s.Add(Box(at(0.27f, 0.62f), {0.08f + o, 0.13f + o}, 0.08f + o, kOutline));
    s.Add(Box(at(0.46f, 0.30f), {0.09f, 0.26f}, 0.09f, skin));
    s.Add(Box(at(0.56f, 0.70f), {0.26f, 0.24f}, 0.12f, skin));
    s.Add(Box(at(0.27f, 0.62f), {0.08f, 0.13f}, 0.08f, skin));
    // The folded fingers' creases.
    for (const float x : {0.56f, 0.68f}) s.Add(Box(at(x, 0.52f), {0.012f, 0.07f}, 0.0f, shade));
    s.Add(Disc(at(0.46f, 0.10f), 0.045f, {1.0f, 0.95f, 0.9f, 1.0f}));
    return s;
}

}  // namespace

void AddTutorialSprites(engine::SpriteLibrary& library) {
    library.Register("Hand", Hand(false));
    library.Register("HandDown", Hand(true));
}

}  // namespace game_sprites
