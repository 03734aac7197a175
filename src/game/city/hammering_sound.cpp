#include "game/city/hammering_sound.h"

#include "engine/audio/audio_source.h"

void HammeringSound::Describe(engine::Fields<HammeringSound>& f) {
    f.Field("HammeringAudio", &HammeringSound::HammeringAudio);
    f.Op("OnHammerHit", &HammeringSound::OnHammerHit);
}

void HammeringSound::OnHammerHit() {
    if (engine::AudioSource* source = HammeringAudio.Get()) source->Play();
}
