/*
 * Plays the hammer's audio source on each blow unless the sound setting is off.
 */
#include "game/city/hammering_sound.h"

#include "engine/audio/audio_source.h"
#include "game/core/game_settings.h"

void HammeringSound::Describe(engine::Fields<HammeringSound>& f) {
    f.Field("HammeringAudio", &HammeringSound::HammeringAudio);
    f.Op("OnHammerHit", &HammeringSound::OnHammerHit);
}

void HammeringSound::OnHammerHit() {
    // Without a GameSettings instance the blow still sounds.
    if (const GameSettings* settings = GameSettings::Instance(); settings && !settings->SoundEnabled) return;
    if (engine::AudioSource* source = HammeringAudio.Get()) source->Play();
}
