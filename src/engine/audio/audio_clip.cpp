#include "engine/audio/audio_clip.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>
#pragma GCC diagnostic pop
// The decoder's one-letter channel names would clash with code after it.
#undef L
#undef C
#undef R

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {}

AudioClip::~AudioClip() {
    for (auto& [step, c] : chunks_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name, const std::string& path) {
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &decoded);
    if (frames < 0 || !decoded || channels < 1 || rate <= 0) {
        std::free(decoded);
        return nullptr;
    }
    // Effects play in mono: the channels are averaged.
    std::vector<int16_t> mono(static_cast<size_t>(frames));
    for (size_t i = 0; i < mono.size(); ++i) {
        int sum = 0;
        for (int c = 0; c < channels; ++c) sum += decoded[i * size_t(channels) + size_t(c)];
        mono[i] = int16_t(sum / channels);
    }
    std::free(decoded);
    // A lossy codec leaves the edges a little off zero, which clicks; 2 ms ramps take that away.
    const size_t ramp = std::min(mono.size() / 2, size_t(rate / 500));
    for (size_t i = 0; i < ramp; ++i) {
        const float k = float(i) / float(ramp);
        mono[i] = int16_t(float(mono[i]) * k);
        mono[mono.size() - 1 - i] = int16_t(float(mono[mono.size() - 1 - i]) * k);
    }
    return std::make_shared<AudioClip>(name, std::move(mono), rate);
}

int AudioClip::PitchStep(float pitch) {
    const float p = std::clamp(pitch, 0.05f, 4.0f);
    return std::max(1, int(std::lround(p / kPitchStep)));
}

Mix_Chunk* AudioClip::ChunkFor(int pitchStep, int rate, int channels) {
    if (auto it = chunks_.find(pitchStep); it != chunks_.end()) return it->second.chunk;
    if (samples_.empty() || rate <= 0 || channels <= 0) return nullptr;
    // Playing at pitch p means reading the source p times faster: one output frame advances the
    // source by p * sourceRate / deviceRate samples. Linear interpolation is enough for effects.
    const double stepIn = double(pitchStep) * kPitchStep * double(sampleRate_) / double(rate);
    const size_t frames = size_t(double(samples_.size() - 1) / stepIn) + 1;
    Converted c;
    c.pcm.resize(frames * size_t(channels));
    for (size_t i = 0; i < frames; ++i) {
        const double pos = double(i) * stepIn;
        const size_t j = std::min(size_t(pos), samples_.size() - 1);
        const size_t k = std::min(j + 1, samples_.size() - 1);
        const double f = pos - double(j);
        const auto v = int16_t(std::lround(samples_[j] * (1.0 - f) + samples_[k] * f));
        std::fill_n(c.pcm.begin() + std::ptrdiff_t(i * size_t(channels)), channels, v);
    }
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()), Uint32(c.pcm.size() * 2));
    // The vector's buffer stays put when the record moves into the map.
    return chunks_.emplace(pitchStep, std::move(c)).first->second.chunk;
}

}  // namespace engine
