#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace test_tone {

// Writes a sine of `seconds` as a 16-bit mono WAV, the format the build's sound generator makes.
inline void Write(const std::filesystem::path& path, float seconds, int rate = 22050) {
    const auto n = uint32_t(seconds * float(rate));
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4), u32(36 + n * 2), f.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(uint32_t(rate)),
        u32(uint32_t(rate) * 2);
    u16(2), u16(16), f.write("data", 4), u32(n * 2);
    for (uint32_t i = 0; i < n; ++i) u16(uint16_t(int16_t(8000 * std::sin(double(i) * 0.1))));
}

}  // namespace test_tone
