#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "ogg_writer.h"

namespace test_tone {

// Writes a sine of `seconds` as the build's sound generator writes its clips: mono Ogg Vorbis.
inline void Write(const std::filesystem::path& path, float seconds, int rate = 22050) {
    std::vector<int16_t> samples(size_t(seconds * float(rate)));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(8000 * std::sin(double(i) * 0.1));
    sfx::WriteOgg(path.string(), samples, rate);
}

}  // namespace test_tone
