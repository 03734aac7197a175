#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

// A sound loaded from an Ogg Vorbis file, kept as 16-bit mono samples. Playing it at a pitch resamples it
// once per pitch step into the device's format; the results are cached on the clip.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Reads an Ogg Vorbis file; nullptr when it cannot.
    static std::shared_ptr<AudioClip> Load(const std::string& name, const std::string& path);

    const std::string& name() const { return name_; }
    float length() const { return sampleRate_ > 0 ? float(samples_.size()) / float(sampleRate_) : 0.0f; }
    int frequency() const { return sampleRate_; }
    const std::vector<int16_t>& samples() const { return samples_; }

    // Pitch is quantised to this step, so a counter rising by 0.1 per tick reuses few buffers.
    static constexpr float kPitchStep = 0.01f;
    static int PitchStep(float pitch);
    // The clip resampled for a device of `rate` Hz and `channels` channels at the pitch step.
    Mix_Chunk* ChunkFor(int pitchStep, int rate, int channels);
    size_t CachedChunks() const { return chunks_.size(); }

private:
    struct Converted {
        std::vector<int16_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };

    std::string name_;
    std::vector<int16_t> samples_;
    int sampleRate_ = 0;
    std::map<int, Converted> chunks_;
};

}  // namespace engine
