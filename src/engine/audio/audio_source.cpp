/*
 * Lets a component play its own clip on one remembered voice, plus one-shots that it does not
 * track. The voices belong to Audio and may be reused for other sounds, so a remembered voice
 * counts as this source's only while it still plays clip_. Without an Audio system, playing does
 * nothing.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"

namespace engine {

void AudioSource::Describe(Fields<AudioSource>& f) {
    f.Field("Clip", &AudioSource::Clip);
    f.Field("Volume", &AudioSource::Volume);
    f.Field("Pitch", &AudioSource::Pitch);
    f.Field("Loop", &AudioSource::Loop);
    f.Field("PlayOnAwake", &AudioSource::PlayOnAwake);
    f.Field("Mute", &AudioSource::Mute);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    clip_ = std::move(clip);
    Clip = clip_ ? clip_->name() : std::string();
    // Marks the name as resolved, so clip() keeps this clip instead of loading one by name.
    loadedName_ = Clip;
}

const std::shared_ptr<AudioClip>& AudioSource::clip() {
    // The name is content; resolve it when it changes.
    if (loadedName_ != Clip) {
        // Set before the lookup, so a failed name is not tried again until Clip changes.
        loadedName_ = Clip;
        Audio* audio = Audio::Find();
        clip_ = audio && !Clip.empty() ? audio->LoadClip(Clip) : nullptr;
    }
    return clip_;
}

void AudioSource::Play() {
    Audio* audio = Audio::Find();
    if (!audio || !IsActiveAndEnabled()) return;
    // Must come before clip(), which may replace the clip_ that Stop compares with.
    Stop();
    const std::shared_ptr<AudioClip>& c = clip();
    if (!c) {
        if (!Clip.empty()) audio->ReportMissingClip(Clip);
        return;
    }
    // A muted sound still takes a voice, at volume 0.
    voice_ = audio->Play(c, Mute ? 0.0f : Volume, Pitch, Loop);
}

void AudioSource::Stop() {
    Audio* audio = Audio::Find();
    if (audio && voice_ >= 0 && audio->VoiceClip(voice_) == clip_.get()) audio->Stop(voice_);
    voice_ = -1;
}

bool AudioSource::isPlaying() const {
    const Audio* audio = Audio::Find();
    return audio && voice_ >= 0 && clip_ && audio->VoiceClip(voice_) == clip_.get();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    PlayOneShot(clip, volumeScale, Pitch);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale, float pitch) {
    Audio* audio = Audio::Find();
    if (!audio || !clip || !IsActiveAndEnabled()) return;
    // The voice is not kept, so Stop and OnDisable leave one-shots running.
    audio->Play(clip, Mute ? 0.0f : Volume * volumeScale, pitch, false);
}

void AudioSource::Start() {
    if (PlayOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
