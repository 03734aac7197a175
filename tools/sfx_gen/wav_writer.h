#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sfx {

// Writes 16-bit mono PCM as a RIFF WAVE file; false when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int sampleRate);

}  // namespace sfx
