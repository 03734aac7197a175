#include "engine/ui/sprite_library.h"

#include <cmath>
#include <numbers>

#include <glm/trigonometric.hpp>

#include "engine/core/log.h"
#include "engine/ui/sprite_shapes.h"

namespace engine {
namespace {
using namespace sprite_shapes;

VectorSprite Coin() {
    const glm::vec4 rim(0.80f, 0.55f, 0.10f, 1.0f), face(1.0f, 0.80f, 0.20f, 1.0f);
    const glm::vec4 inner(0.93f, 0.66f, 0.13f, 1.0f), shine(1.0f, 0.95f, 0.70f, 0.9f);
    VectorSprite s;
    s.Add(Disc({0.5f, 0.5f}, 0.47f, rim)).Add(Disc({0.5f, 0.5f}, 0.40f, face));
    s.Add(Ring({0.5f, 0.5f}, 0.29f, 0.05f, inner));
    s.Add(Poly(StarPoints({0.5f, 0.51f}, 0.17f, 0.08f, 5), inner));
    s.Add(Box({0.34f, 0.26f}, {0.07f, 0.03f}, 0.03f, shine));
    return s;
}

VectorSprite Gem() {
    VectorSprite s;
    s.Add(Poly({{0.25f, 0.12f}, {0.75f, 0.12f}, {0.95f, 0.38f}, {0.5f, 0.92f}, {0.05f, 0.38f}},
               {0.15f, 0.55f, 0.95f, 1.0f}));
    s.Add(Poly({{0.25f, 0.12f}, {0.75f, 0.12f}, {0.95f, 0.38f}, {0.05f, 0.38f}}, {0.45f, 0.80f, 1.0f, 1.0f}));
    s.Add(Poly({{0.30f, 0.38f}, {0.70f, 0.38f}, {0.5f, 0.85f}}, {0.30f, 0.68f, 1.0f, 1.0f}));
    return s;
}

VectorSprite WoodLog() {
    const glm::vec4 bark(0.45f, 0.28f, 0.13f, 1.0f), wood(0.85f, 0.65f, 0.40f, 1.0f);
    const glm::vec4 grain(0.65f, 0.45f, 0.25f, 1.0f);
    Shape body;
    body.kind = Kind::Capsule;
    body.center = {0.46f, 0.5f};
    body.halfSize = {0.42f, 0.22f};
    body.color = bark;
    VectorSprite s;
    s.Add(body).Add(Box({0.45f, 0.42f}, {0.28f, 0.025f}, 0.02f, grain));
    s.Add(Box({0.40f, 0.58f}, {0.22f, 0.025f}, 0.02f, grain));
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
    s.Add(Poly({{0.22f, 0.30f}, {0.50f, 0.12f}, {0.80f, 0.24f}, {0.58f, 0.50f}, {0.30f, 0.52f}},
               {0.62f, 0.70f, 0.80f, 1.0f}));
    s.Add(
        Poly({{0.58f, 0.50f}, {0.80f, 0.24f}, {0.94f, 0.58f}, {0.74f, 0.88f}}, {0.46f, 0.53f, 0.64f, 1.0f}));
    return s;
}

// An ingot: a steel trapezoid with a bright top face.
VectorSprite IronIngot() {
    VectorSprite s;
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
    s.Add(Poly({{0.50f, 0.04f}, {0.70f, 0.30f}, {0.52f, 0.94f}}, {0.82f, 0.60f, 1.0f, 1.0f}));
    s.Add(Poly({{0.18f, 0.40f}, {0.34f, 0.58f}, {0.36f, 0.94f}, {0.14f, 0.94f}, {0.06f, 0.60f}},
               {0.48f, 0.22f, 0.76f, 1.0f}));
    return s;
}

VectorSprite Skull() {
    const glm::vec4 bone{0.96f, 0.94f, 0.88f, 1.0f}, dark{0.20f, 0.16f, 0.18f, 1.0f};
    VectorSprite s;
    s.Add(Disc({0.5f, 0.42f}, 0.36f, bone));
    s.Add(Box({0.5f, 0.76f}, {0.21f, 0.13f}, 0.05f, bone));
    s.Add(Disc({0.36f, 0.43f}, 0.10f, dark));
    s.Add(Disc({0.64f, 0.43f}, 0.10f, dark));
    s.Add(Poly({{0.5f, 0.53f}, {0.56f, 0.63f}, {0.44f, 0.63f}}, dark));
    for (const float x : {0.42f, 0.5f, 0.58f}) s.Add(Box({x, 0.82f}, {0.014f, 0.07f}, 0.0f, dark));
    return s;
}

VectorSprite Sword() {
    const glm::vec4 steel{0.93f, 0.95f, 0.98f, 1.0f}, edge{0.70f, 0.75f, 0.82f, 1.0f};
    const glm::vec4 gold{1.0f, 0.80f, 0.25f, 1.0f}, grip{0.45f, 0.28f, 0.16f, 1.0f};
    VectorSprite s;
    s.Add(Poly({{0.50f, 0.03f}, {0.59f, 0.15f}, {0.59f, 0.66f}, {0.41f, 0.66f}, {0.41f, 0.15f}}, steel));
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
    const std::vector<glm::vec2> inner = ArcPoints(c, 0.35f, 240.0f, 120.0f, 16);
    limb.insert(limb.end(), inner.begin(), inner.end());
    VectorSprite s;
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
    s.Add(Poly({{0.10f, 0.70f}, {0.70f, 0.28f}, {0.73f, 0.32f}, {0.13f, 0.74f}}, shine));
    s.Add(Box({0.76f, 0.35f}, {0.05f, 0.11f}, 0.02f, iron));
    s.Add(Disc({0.38f, 0.74f}, 0.20f, wood));
    s.Add(Ring({0.38f, 0.74f}, 0.20f, 0.05f, {0.40f, 0.24f, 0.12f, 1.0f}));
    s.Add(Disc({0.38f, 0.74f}, 0.06f, hub));
    s.Add(Disc({0.90f, 0.14f}, 0.08f, iron));
    return s;
}

std::map<std::string, VectorSprite, std::less<>> BuildSprites() {
    std::map<std::string, VectorSprite, std::less<>> m;
    m["Square"].Add(Box({0.5f, 0.5f}, {0.5f, 0.5f}, 0.0f));
    m["RoundedRect"].Add(Box({0.5f, 0.5f}, {0.5f, 0.5f}, 0.2f));
    m["Panel"]
        .Add(Box({0.5f, 0.5f}, {0.5f, 0.5f}, 0.12f))
        .Add(Box({0.5f, 0.5f}, {0.46f, 0.46f}, 0.09f, {0.92f, 0.92f, 0.92f, 1.0f}));
    m["Circle"].Add(Disc({0.5f, 0.5f}, 0.48f));
    m["Ring"].Add(Ring({0.5f, 0.5f}, 0.42f, 0.1f));
    m["Triangle"].Add(Poly({{0.5f, 0.06f}, {0.96f, 0.92f}, {0.04f, 0.92f}}));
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
    m["Coin"] = Coin();
    m["Gem"] = Gem();
    m["WoodLog"] = WoodLog();
    m["Mineral"] = Mineral();
    m["IronIngot"] = IronIngot();
    m["Crystal"] = Crystal();
    m["Skull"] = Skull();
    m["Sword"] = Sword();
    m["Bow"] = Bow();
    m["Cannon"] = Cannon();
    AddDialogSprites(m);
    AddUpgradeSprites(m);
    return m;
}
}  // namespace

SpriteLibrary& SpriteLibrary::Instance() {
    static SpriteLibrary library;
    return library;
}

SpriteLibrary::SpriteLibrary() : sprites_(BuildSprites()) {}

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
        if (!warned_[std::string(name)]) Log::Warning("Unknown sprite \"{}\"", name);
        warned_[std::string(name)] = true;
        return nullptr;
    }
    auto tex = std::make_shared<const TextureData>(sprite->Rasterize(kTextureSize, kTextureSize));
    textures_.emplace(std::string(name), tex);
    return tex;
}

void SpriteLibrary::Add(std::string name, VectorSprite sprite) {
    textures_.erase(name);
    sprites_.insert_or_assign(std::move(name), std::move(sprite));
}

std::vector<std::string> SpriteLibrary::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, sprite] : sprites_) out.push_back(name);
    return out;
}

}  // namespace engine
