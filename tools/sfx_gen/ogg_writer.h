#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sfx {

// The encoder's quality the game's clips are written at (-0.1 smallest, 1 best): effects only
// need to sound right, and the browser downloads every one of them.
constexpr float kOggQuality = 0.2f;

// Writes 16-bit mono samples as an Ogg Vorbis file; false when it cannot be written. The same
// samples always give the same bytes.
bool WriteOgg(const std::string& path, const std::vector<int16_t>& samples, int sampleRate,
              float quality = kOggQuality);

}  // namespace sfx
