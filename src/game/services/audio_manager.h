#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/once_log.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "game/core/singleton_behaviour.h"
#include "game/services/fx_type.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

struct FxRequest {
    FxRequest(std::shared_ptr<engine::AudioClip> fxClip, FxType fxType, float fxVolume, float fxPitch)
        : clip(std::move(fxClip)), type(fxType), volume(fxVolume), pitch(fxPitch) {}

    std::shared_ptr<engine::AudioClip> clip;
    FxType type;
    float volume;
    float pitch;
};

// Every sound effect of the game goes through here: requests too close to an earlier play of the
// same effect are dropped, the rest are queued and played together late in the frame.
class AudioManager final : public SingletonBehaviour<AudioManager> {
public:
    static constexpr const char* MUSIC_ENABLED_KEY = "PLAYER_MUSIC_ENABLED";
    static constexpr const char* SOUND_ENABLED_KEY = "PLAYER_SOUND_ENABLED";

    engine::Ref<engine::AudioSource> musicAudioSource;
    engine::Ref<engine::AudioSource> fxAudioSource;

    static void Describe(engine::Fields<AudioManager>& f);

    void Play(FxType fxType, FxPlayMode mode = FxPlayMode::FRAME, float volume = 1.0f, float pitch = 1.0f);

    bool MusicEnabled() const;
    void SetMusicEnabled(bool enabled);
    bool SoundEnabled() const;
    void SetSoundEnabled(bool enabled);

    std::shared_ptr<engine::AudioClip> GetClip(FxType fxType) const;
    // Plays the clip once on the effects source at its own pitch, overlapping whatever plays.
    void PlayShort(const std::shared_ptr<engine::AudioClip>& clip, float volume, float pitch);

    const std::vector<FxRequest>& Queue() const { return fxQueue; }

private:
    void SingletonAwake() override;
    void LateUpdate() override;

    std::array<std::shared_ptr<engine::AudioClip>, kFxTypeCount> fxAudioClips{};
    bool _musicEnabled = true;
    bool _soundEnabled = true;
    std::array<float, kFxTypeCount + 1> _inPlayingTimeFlags{};
    std::array<int64_t, kFxTypeCount + 1> _inPlayingFrameFlags{};
    std::vector<FxRequest> fxQueue;
    engine::OnceLog _missing;
};
