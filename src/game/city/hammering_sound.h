#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

namespace engine {
class AudioSource;
}

// A hammer blow's sound, called from content at each blow.
class HammeringSound final : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> HammeringAudio;

    static void Describe(engine::Fields<HammeringSound>& f);

    void OnHammerHit();
};
