/*
 * Writes a 44-byte WAV header followed by the samples, splitting each number into bytes, lowest
 * first, so the file is little-endian on any host.
 */
#include "wav_writer.h"

#include <fstream>

namespace sfx {
namespace {

void Put32(std::ofstream& f, uint32_t v) {
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    f.write(b, 4);
}
void Put16(std::ofstream& f, uint16_t v) {
    const char b[2] = {char(v), char(v >> 8)};
    f.write(b, 2);
}

}  // namespace

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int sampleRate) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    const uint32_t data = uint32_t(samples.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 + data - 8.
    Put32(f, 36 + data);
    f.write("WAVEfmt ", 8);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, 1);  // mono
    Put32(f, uint32_t(sampleRate));
    // Bytes per second: one channel of 2-byte samples.
    Put32(f, uint32_t(sampleRate) * 2);
    Put16(f, 2);
    Put16(f, 16);
    f.write("data", 4);
    Put32(f, data);
    for (int16_t s : samples) Put16(f, uint16_t(s));
    return bool(f);
}

}  // namespace sfx
