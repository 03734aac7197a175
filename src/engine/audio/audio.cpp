/*
 * Plays clips on a fixed pool of voices and keeps its own record of when each one ends, so the
 * bookkeeping works the same with or without a device. Play picks a voice, fills in its record,
 * and only then touches the mixer if a device is open. IsPlaying, PickVoice and EndOfFrame judge a
 * voice by its clip, loop flag and end time against Now, not by asking the mixer.
 */
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/recent.h"
#include "engine/core/runtime.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// The rate and channel count must stay equal to deviceRate_ and deviceChannels_, which Play passes
// to ChunkFor; a mismatch would make sounds play at the wrong speed.
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;

bool TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // No format changes allowed: SDL converts, and our resampled buffers match what we asked for.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, kChunkSize, nullptr, 0) == 0) return true;
    // Undoes the init above, so that a second attempt initialises audio afresh and can pick up a
    // changed driver hint.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

Audio::Audio(std::string assetDir, bool openDevice, int voices)
    : assetDir_(std::move(assetDir)), voices_(size_t(std::max(1, voices))) {
    if (openDevice) deviceOpen_ = OpenDevice();
    // One mixer channel per voice, which lets a voice index serve directly as the channel number.
    if (deviceOpen_) Mix_AllocateChannels(int(voices_.size()));
}

Audio::~Audio() {
    if (!deviceOpen_) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::OpenDevice() {
    if (TryOpen()) return true;
    const char* first = SDL_GetError();
    Log::Warning("No sound device ({}); using the dummy audio driver", first ? first : "unknown");
    // The dummy driver consumes audio at real speed with no card, so the rest of the path still runs.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (TryOpen()) return true;
    Log::Warning("Audio disabled: {}", SDL_GetError());
    return false;
}

Audio* Audio::Find() {
    return Runtime::Exists() ? Runtime::Current().GetSystem<Audio>() : nullptr;
}

std::string Audio::DefaultAssetDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return (exe.parent_path() / "assets").string();
    return "assets";
}

std::shared_ptr<AudioClip> Audio::LoadClip(std::string_view name) {
    const std::string key(name);
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    if (std::find(absent_.begin(), absent_.end(), key) != absent_.end()) return nullptr;
    const fs::path path = fs::path(assetDir_) / "Sounds" / "FX" / (key + ".ogg");
    std::shared_ptr<AudioClip> clip = AudioClip::Load(key, path.string());
    if (!clip) {
        // Misses are remembered as well, so asking again does not go back to the disk. A file
        // added afterwards is not noticed by this instance.
        absent_.push_back(key);
        return nullptr;
    }
    clips_.emplace(key, clip);
    return clip;
}

void Audio::ReportMissingClip(std::string_view name) {
    missing_.Warning(name, "Requested clip not found: {}", name);
}

// Without a runtime the clock stands at 0, so a one-shot of nonzero length keeps its voice until
// it is stopped or cut.
double Audio::Now() const {
    return Runtime::Exists() ? Runtime::Current().time().unscaledTime : 0.0;
}

// Returns the first free voice, or else the one to cut. With a loop started at 1 s and one-shots
// started at 5 s and 3 s, the choice moves from the loop to the first one-shot, then settles on
// the one from 3 s.
int Audio::PickVoice() const {
    const double now = Now();
    int oldest = 0;
    for (int i = 0; i < int(voices_.size()); ++i) {
        const Voice& v = voices_[size_t(i)];
        if (!v.clip || (!v.loop && v.end <= now)) return i;
        const Voice& o = voices_[size_t(oldest)];
        // Cut a one-shot before a loop, and the oldest first.
        if ((o.loop && !v.loop) || (o.loop == v.loop && v.start < o.start)) oldest = i;
    }
    return oldest;
}

int Audio::Play(const std::shared_ptr<AudioClip>& clip, float volume, float pitch, bool loop) {
    if (!clip) return -1;
    const int index = PickVoice();
    Voice& v = voices_[size_t(index)];
    // The end time uses the rounded pitch, the same one the chunk is resampled at. Pitch 1.5 gives
    // step 150 and rate 1.5, so a 3 s clip ends after 2 s. PitchStep clamps its input, so the rate
    // is never zero, even for a pitch of 0.
    const int step = AudioClip::PitchStep(pitch);
    const float rate = float(step) * AudioClip::kPitchStep;
    v = Voice{clip, Now(), Now() + double(clip->length() / rate), std::clamp(volume, 0.0f, 1.0f), rate, loop};
    if (deviceOpen_) {
        if (Mix_Chunk* chunk = clip->ChunkFor(step, deviceRate_, deviceChannels_)) {
            // Set before playback starts, or the sound would begin at the volume left by the
            // channel's previous one.
            ApplyVolume(index);
            Mix_PlayChannel(index, chunk, loop ? -1 : 0);
        }
    }
    uint64_t frame = Runtime::Exists() ? Runtime::Current().FrameCount() : 0;
    AppendRecent(played_, PlayedSound{clip->name(), index, v.volume, v.pitch, loop, frame}, kPlayedKept);
    return index;
}

void Audio::Stop(int voice) {
    if (voice < 0 || voice >= int(voices_.size())) return;
    voices_[size_t(voice)] = Voice{};
    if (deviceOpen_) Mix_HaltChannel(voice);
}

bool Audio::IsPlaying(int voice) const {
    if (voice < 0 || voice >= int(voices_.size())) return false;
    const Voice& v = voices_[size_t(voice)];
    return v.clip && (v.loop || v.end > Now());
}

const AudioClip* Audio::VoiceClip(int voice) const {
    return IsPlaying(voice) ? voices_[size_t(voice)].clip.get() : nullptr;
}

float Audio::VoicePitch(int voice) const {
    return IsPlaying(voice) ? voices_[size_t(voice)].pitch : 0.0f;
}

void Audio::SetVoiceVolume(int voice, float volume) {
    if (voice < 0 || voice >= int(voices_.size())) return;
    voices_[size_t(voice)].volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume(voice);
}

void Audio::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    for (int i = 0; i < int(voices_.size()); ++i) ApplyVolume(i);
}

void Audio::ApplyVolume(int voice) {
    if (!deviceOpen_) return;
    const float v = voices_[size_t(voice)].volume * master_;
    // Voice volume 0.5 with master 0.5 gives 0.25, which is 32 of the mixer's 128.
    Mix_Volume(voice, int(std::lround(v * MIX_MAX_VOLUME)));
}

void Audio::EndOfFrame() {
    // Drop finished one-shots so their clips can be released.
    const double now = Now();
    for (Voice& v : voices_)
        if (v.clip && !v.loop && v.end <= now) v = Voice{};
}

}  // namespace engine
