#pragma once

#include <glm/vec4.hpp>

// Colours the game's pictures share.
namespace game_sprites {

inline constexpr glm::vec4 kOutline{0.16f, 0.12f, 0.10f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.80f, 0.22f, 1.0f};
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// An opaque colour written as 0xrrggbb.
inline glm::vec4 Rgb(int hex) {
    return {float((hex >> 16) & 0xff) / 255.0f, float((hex >> 8) & 0xff) / 255.0f, float(hex & 0xff) / 255.0f,
            1.0f};
}

}  // namespace game_sprites
