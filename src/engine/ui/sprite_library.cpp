/*
 * Builds a set of stock drawings from simple shapes, keeps them by name beside those registered
 * later, and turns a drawing into a texture when that texture is first asked for. Drawings and
 * textures sit in separate maps under the same name, so replacing a drawing must also drop the
 * texture made from the old one. The stock set is built once, when the single instance is
 * constructed.
 */
#include "engine/ui/sprite_library.h"

#include <cmath>
#include <numbers>

#include <glm/trigonometric.hpp>

#include "engine/core/log.h"
#include "engine/ui/sprite_shapes.h"

namespace engine {
namespace {
using namespace sprite_shapes;

// Twelve translucent wedges, one every 30 degrees and 0.16 radians (about 9 degrees) wide, leave
// gaps of about 21 degrees. Their outer corners lie 0.5 from the centre, so they just reach the
// edge of the unit square.
VectorSprite Rays() {
    VectorSprite s;
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) * std::numbers::pi_v<float> / 6.0f;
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
    s.Add(Poly({{0.70f, 0.20f}, {0.80f, 0.30f}, {0.30f, 0.80f}, {0.20f, 0.70f}}));
    return s;
}

VectorSprite Play(bool back) {
    VectorSprite s;
    // The two triangles mirror each other by x to 1 - x: 0.28 becomes 0.72 and 0.86 becomes 0.14.
    if (back)
        s.Add(Poly({{0.72f, 0.16f}, {0.14f, 0.5f}, {0.72f, 0.84f}}));
    else
        s.Add(Poly({{0.28f, 0.16f}, {0.86f, 0.5f}, {0.28f, 0.84f}}));
    return s;
}

std::map<std::string, VectorSprite, std::less<>> BuildSprites() {
    std::map<std::string, VectorSprite, std::less<>> m;
    m["Square"].Add(Box({0.5f, 0.5f}, {0.5f, 0.5f}, 0.0f));
    m["RoundedRect"].Add(Box({0.5f, 0.5f}, {0.5f, 0.5f}, 0.2f));
    // The second box is inset by 0.04 on each side and painted over the first, which leaves a
    // white rim around a slightly darker face.
    m["Panel"]
        .Add(Box({0.5f, 0.5f}, {0.5f, 0.5f}, 0.12f))
        .Add(Box({0.5f, 0.5f}, {0.46f, 0.46f}, 0.09f, {0.92f, 0.92f, 0.92f, 1.0f}));
    m["Circle"].Add(Disc({0.5f, 0.5f}, 0.48f));
    m["Ring"].Add(Ring({0.5f, 0.5f}, 0.42f, 0.1f));
    m["Triangle"].Add(Poly({{0.5f, 0.06f}, {0.96f, 0.92f}, {0.04f, 0.92f}}));
    // The centre is below 0.5 because a five-pointed star reaches further up than down: the tips
    // span y from 0.07 to about 0.92.
    m["Star"].Add(Poly(StarPoints({0.5f, 0.54f}, 0.47f, 0.2f, 5)));
    m["Arrow"].Add(Poly({{0.05f, 0.38f},
                         {0.55f, 0.38f},
                         {0.55f, 0.15f},
                         {0.95f, 0.5f},
                         {0.55f, 0.85f},
                         {0.55f, 0.62f},
                         {0.05f, 0.62f}}));
    m["Check"].Add(Poly(
        {{0.08f, 0.52f}, {0.22f, 0.38f}, {0.40f, 0.56f}, {0.80f, 0.16f}, {0.94f, 0.30f}, {0.40f, 0.84f}}));
    m["Cross"] = Cross();
    m["Play"] = Play(false);
    m["Back"] = Play(true);
    m["Rays"] = Rays();
    return m;
}
}  // namespace

SpriteLibrary& SpriteLibrary::Instance() {
    static SpriteLibrary library;
    return library;
}

SpriteLibrary::SpriteLibrary() : sprites_(BuildSprites()) {}

void SpriteLibrary::Register(std::string name, VectorSprite sprite) {
    auto it = sprites_.find(name);
    if (it != sprites_.end() && it->second == sprite) return;
    // Must come before the insert, which moves `name` away. Holders of the old texture keep it
    // alive through their shared pointer.
    textures_.erase(name);
    sprites_.insert_or_assign(std::move(name), std::move(sprite));
}

bool SpriteLibrary::Has(std::string_view name) const {
    return sprites_.find(name) != sprites_.end();
}

const VectorSprite* SpriteLibrary::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

std::shared_ptr<const TextureData> SpriteLibrary::Texture(std::string_view name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    const VectorSprite* sprite = Find(name);
    if (!sprite) {
        // A miss is not cached in `textures_`, so a name registered later is found on the next
        // call.
        if (!warned_[std::string(name)]) Log::Warning("Unknown sprite \"{}\"", name);
        warned_[std::string(name)] = true;
        return nullptr;
    }
    auto tex = std::make_shared<const TextureData>(sprite->Rasterize(kTextureSize, kTextureSize));
    textures_.emplace(std::string(name), tex);
    return tex;
}

std::vector<std::string> SpriteLibrary::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, sprite] : sprites_) out.push_back(name);
    return out;
}

}  // namespace engine
