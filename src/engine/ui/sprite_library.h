#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/draw_2d.h"
#include "engine/ui/vector_sprite.h"

namespace engine {

// The game's named sprites: "Square", "RoundedRect", "Panel", "Circle", "Ring", "Triangle",
// "Star", "Coin", "Gem", "WoodLog", "Arrow", "Check", "Key", "Skull" and the game's icons. Rasterised on
// first use and kept for the run.
class SpriteLibrary {
public:
    static SpriteLibrary& Instance();

    bool Has(std::string_view name) const;
    const VectorSprite* Find(std::string_view name) const;
    // Null for an unknown name (logged once).
    std::shared_ptr<const TextureData> Texture(std::string_view name);
    std::vector<std::string> Names() const;
    // Adds or replaces a named picture; the game registers its own before anything draws.
    void Add(std::string name, VectorSprite sprite);

    static constexpr int kTextureSize = 128;

private:
    SpriteLibrary();
    std::map<std::string, VectorSprite, std::less<>> sprites_;
    std::map<std::string, std::shared_ptr<const TextureData>, std::less<>> textures_;
    std::map<std::string, bool, std::less<>> warned_;
};

}  // namespace engine
