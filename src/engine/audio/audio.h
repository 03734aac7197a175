#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/once_log.h"
#include "engine/core/system.h"

namespace engine {

class AudioClip;

// One sound started on a voice, kept for tests and the developer log.
struct PlayedSound {
    std::string clip;
    int voice = -1;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    uint64_t frame = 0;
};

// The sound output: SDL2_mixer on a pool of voices, each with its own volume and pitch. When no
// device opens (or none is wanted, as in headless runs) sounds are still started logically:
// voices are taken and released on the game clock and every start is recorded.
class Audio final : public System {
public:
    static constexpr int kDefaultVoices = 16;

    // Clips are read from <assetDir>/Sounds/FX/<name>.ogg.
    explicit Audio(std::string assetDir, bool openDevice = true, int voices = kDefaultVoices);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // The current runtime's instance, or none.
    static Audio* Find();
    // The "assets" folder next to the running program, where the build writes generated sounds.
    static std::string DefaultAssetDir();

    bool DeviceOpen() const { return deviceOpen_; }
    const std::string& assetDir() const { return assetDir_; }
    int VoiceCount() const { return int(voices_.size()); }

    // The named clip, loaded once and shared; nullptr when no file exists (nothing is logged: a
    // load is not a request).
    std::shared_ptr<AudioClip> LoadClip(std::string_view name);
    // Logs "Requested clip not found: <name>" the first time a name is asked for.
    void ReportMissingClip(std::string_view name);

    // Starts the clip on a free voice (the oldest sound is cut when all are busy). Returns the voice.
    int Play(const std::shared_ptr<AudioClip>& clip, float volume, float pitch, bool loop = false);
    void Stop(int voice);
    bool IsPlaying(int voice) const;
    // The clip a voice plays, while it plays.
    const AudioClip* VoiceClip(int voice) const;
    float VoicePitch(int voice) const;
    void SetVoiceVolume(int voice, float volume);

    void SetMasterVolume(float volume);
    float MasterVolume() const { return master_; }

    // At most this many of the latest sounds are kept in Played().
    static constexpr size_t kPlayedKept = 4096;
    // The latest sounds played, oldest first.
    const std::vector<PlayedSound>& Played() const { return played_; }
    void ClearPlayed() { played_.clear(); }

    void EndOfFrame() override;

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double start = 0;
        double end = 0;  // loops never end by themselves
        float volume = 1;
        float pitch = 1;
        bool loop = false;
    };

    bool OpenDevice();
    int PickVoice() const;
    double Now() const;
    void ApplyVolume(int voice);

    std::string assetDir_;
    bool deviceOpen_ = false;
    int deviceRate_ = 44100;
    int deviceChannels_ = 2;
    std::vector<Voice> voices_;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::vector<std::string> absent_;
    OnceLog missing_;
    std::vector<PlayedSound> played_;
    float master_ = 1;
};

}  // namespace engine
