#pragma once

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"

namespace engine {

class AudioClip;

// Plays sounds of one object through the Audio system. Each play takes a voice of its own with
// the pitch and volume given at that moment, so changing the source later does not retune sounds
// already playing.
class AudioSource final : public Behaviour {
public:
    std::string Clip;  // name of a clip under Sounds/FX
    float Volume = 1;
    float Pitch = 1;
    bool Loop = false;
    bool PlayOnAwake = false;
    bool Mute = false;

    static void Describe(Fields<AudioSource>& f);

    // The main clip at the source's volume and pitch, replacing the one playing.
    void Play();
    void Stop();
    bool isPlaying() const;
    // An extra voice for the clip; the source's own sound keeps playing.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale, float pitch);

    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& clip();

private:
    void Start() override;
    void OnDisable() override;

    std::shared_ptr<AudioClip> clip_;
    std::string loadedName_;
    int voice_ = -1;
};

}  // namespace engine
