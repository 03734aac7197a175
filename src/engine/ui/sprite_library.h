#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/draw_2d.h"
#include "engine/ui/vector_sprite.h"

namespace engine {

// The drawings images name. The engine's own are plain shapes that picture nothing, white so an
// image's colour tints them: "Square", "RoundedRect", "Panel", "Circle", "Ring", "Triangle",
// "Star", "Arrow", "Check", "Cross", "Play", "Back" and "Rays". A game registers its pictures at
// start-up. Each is rasterised on first use and kept for the run.
class SpriteLibrary {
public:
    static SpriteLibrary& Instance();

    // Adds a drawing or replaces the one of that name. The same drawing registered again keeps its
    // texture, so a start-up that runs twice rasterises nothing twice.
    void Register(std::string name, VectorSprite sprite);

    bool Has(std::string_view name) const;
    const VectorSprite* Find(std::string_view name) const;
    // Null for an unknown name (logged once).
    std::shared_ptr<const TextureData> Texture(std::string_view name);
    std::vector<std::string> Names() const;

    static constexpr int kTextureSize = 128;

private:
    SpriteLibrary();
    std::map<std::string, VectorSprite, std::less<>> sprites_;
    std::map<std::string, std::shared_ptr<const TextureData>, std::less<>> textures_;
    std::map<std::string, bool, std::less<>> warned_;
};

}  // namespace engine
