/*
 * Filters sound effect requests, holds the accepted ones until LateUpdate and keeps the sound and
 * music switches in the preferences. Play checks the switches and the time and frame of the
 * effect's last accepted request, then queues a clip; LateUpdate hands the queue to PlayShort and
 * empties it. SingletonAwake must run first, since it caches the switches and loads the clips that
 * Play looks up by enum value.
 */
#include "game/services/audio_manager.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "game/core/game_settings.h"

void AudioManager::Describe(engine::Fields<AudioManager>& f) {
    f.Field("musicAudioSource", &AudioManager::musicAudioSource);
    f.Field("fxAudioSource", &AudioManager::fxAudioSource);
}

void AudioManager::SingletonAwake() {
    _soundEnabled = SoundEnabled();
    _musicEnabled = MusicEnabled();
    if (_soundEnabled) {
        if (auto* fx = fxAudioSource.Get()) fx->SetEnabled(true);
        if (auto* music = musicAudioSource.Get()) music->SetEnabled(true);
    }
    _inPlayingTimeFlags.fill(0);
    _inPlayingFrameFlags.fill(0);
    engine::Audio* audio = engine::Audio::Find();
    // The slot number is the enum value, so the name list must keep the enum's order. A null slot
    // is allowed: Play logs it and drops the request.
    for (int i = 0; i < kFxTypeCount; ++i)
        fxAudioClips[size_t(i)] = audio ? audio->LoadClip(kFxTypeNames[size_t(i)]) : nullptr;
}

bool AudioManager::MusicEnabled() const {
    return engine::Prefs::GetInt(MUSIC_ENABLED_KEY, 1) == 1;
}

// The choice is stored even without a music source; only the start or stop needs one.
void AudioManager::SetMusicEnabled(bool enabled) {
    _musicEnabled = enabled;
    engine::Prefs::SetInt(MUSIC_ENABLED_KEY, enabled ? 1 : 0);
    auto* music = musicAudioSource.Get();
    if (!music) return;
    if (enabled)
        music->Play();
    else
        music->Stop();
}

bool AudioManager::SoundEnabled() const {
    return engine::Prefs::GetInt(SOUND_ENABLED_KEY, 1) == 1;
}

// Only later Play calls see the change; effects already queued this frame are still played.
void AudioManager::SetSoundEnabled(bool enabled) {
    _soundEnabled = enabled;
    engine::Prefs::SetInt(SOUND_ENABLED_KEY, enabled ? 1 : 0);
}

std::shared_ptr<engine::AudioClip> AudioManager::GetClip(FxType fxType) const {
    const int i = int(fxType);
    if (i < 0 || i >= kFxTypeCount) return nullptr;
    return fxAudioClips[size_t(i)];
}

void AudioManager::Play(FxType fxType, FxPlayMode mode, float volume, float pitch) {
    const GameSettings* settings = GameSettings::Instance();
    if ((settings && !settings->SoundEnabled) || !_soundEnabled || fxType == FxType::NONE) return;
    const std::optional<std::string_view> name = FxTypeName(fxType);
    if (!name) return;
    std::shared_ptr<engine::AudioClip> clip = GetClip(fxType);
    if (!clip) {
        _missing.Warning(*name, "Requested clip not found: {}", *name);
        return;
    }
    const size_t i = size_t(fxType);
    const auto frame = int64_t(engine::Time::frameCount());
    const float now = engine::Time::time();
    if (mode == FxPlayMode::FRAME && _inPlayingFrameFlags[i] == frame) return;
    // With a clip of 0.5 s accepted at 10.0, a SINGLE request at 10.3 is dropped and one at 10.5
    // passes.
    if (mode == FxPlayMode::SINGLE && now - _inPlayingTimeFlags[i] < clip->length()) return;
    // Both marks are set in either mode, so a FRAME play also holds back a SINGLE request that
    // follows it.
    _inPlayingTimeFlags[i] = now;
    _inPlayingFrameFlags[i] = frame;
    fxQueue.emplace_back(std::move(clip), fxType, volume, pitch);
}

void AudioManager::PlayShort(const std::shared_ptr<engine::AudioClip>& clip, float volume, float pitch) {
    // Each effect gets a voice tuned to its own pitch; a shared source pitch would retune every
    // effect of the frame to the last request's.
    if (auto* fx = fxAudioSource.Get()) {
        fx->PlayOneShot(clip, volume, pitch);
        return;
    }
    if (engine::Audio* audio = engine::Audio::Find()) audio->Play(clip, volume, pitch);
}

void AudioManager::LateUpdate() {
    for (const FxRequest& r : fxQueue) PlayShort(r.clip, r.volume, r.pitch);
    fxQueue.clear();
}
