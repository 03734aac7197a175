#include "engine/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Converts whatever the file holds to 16-bit mono at the file's own rate.
bool ToMono16(const SDL_AudioSpec& wav, const Uint8* data, Uint32 len, std::vector<int16_t>& out) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, 1, wav.freq) < 0)
        return false;
    std::vector<Uint8> buf(size_t(len) * size_t(std::max(1, cvt.len_mult)));
    std::memcpy(buf.data(), data, len);
    cvt.len = int(len);
    cvt.buf = buf.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return false;
    const size_t bytes = cvt.needed ? size_t(cvt.len_cvt) : size_t(len);
    out.resize(bytes / 2);
    std::memcpy(out.data(), buf.data(), out.size() * 2);
    return true;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {}

AudioClip::~AudioClip() {
    for (auto& [step, c] : chunks_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& name, const std::string& path) {
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &data, &len)) return nullptr;
    std::vector<int16_t> mono;
    const bool ok = ToMono16(wav, data, len, mono);
    SDL_FreeWAV(data);
    if (!ok) return nullptr;
    return std::make_shared<AudioClip>(name, std::move(mono), wav.freq);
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
