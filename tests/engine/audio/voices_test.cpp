// Voices, pitch and clip lookup of the sound output, with and without a device.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/test_tone.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace fs = std::filesystem;

namespace {

using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("timberhold-audio-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "Sounds" / "FX");
        test_tone::Write(dir_ / "Sounds" / "FX" / "Beep.ogg", 1.0f);
        test_tone::Write(dir_ / "Sounds" / "FX" / "Boop.ogg", 0.5f);
    }
    void TearDown() override { fs::remove_all(dir_); }

    Audio& AddAudio(bool device, int voices = Audio::kDefaultVoices) {
        return rt.AddSystem<Audio>(dir_.string(), device, voices);
    }
    AudioSource* Source(const std::string& clip = "") {
        auto* s = rt.ActiveScene().CreateObject("Speaker")->AddComponent<AudioSource>();
        s->Clip = clip;
        return s;
    }
    void Seconds(float s) {
        for (int i = 0; i < int(std::lround(s * 100)); ++i) rt.Step(0.01f);
    }

    fs::path dir_;
    engine::Runtime rt;
};

TEST_F(AudioTest, ClipsLoadByNameOnceAndKeepTheirLength) {
    Audio& audio = AddAudio(false);
    auto beep = audio.LoadClip("Beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_NEAR(beep->length(), 1.0f, 1e-3f);
    EXPECT_EQ(audio.LoadClip("Beep"), beep);
    EXPECT_EQ(audio.LoadClip("Nothing"), nullptr);
}

TEST_F(AudioTest, MissingClipIsReportedOncePerNameAndPlaysNothing) {
    Audio& audio = AddAudio(false);
    engine::LogCapture log;
    AudioSource* a = Source("WHOOSH");
    AudioSource* b = Source("WHOOSH");
    AudioSource* c = Source("Gone");
    a->Play();
    b->Play();
    a->Play();
    c->Play();
    EXPECT_EQ(log.Count("Requested clip not found: WHOOSH"), 1);
    EXPECT_EQ(log.Count("Requested clip not found: Gone"), 1);
    EXPECT_TRUE(audio.Played().empty());
    EXPECT_FALSE(a->isPlaying());
}

// The fault this guards: one shared source retuned for each effect, so every effect of a frame
// played at the last request's pitch.
TEST_F(AudioTest, EachOneShotKeepsItsOwnPitch) {
    Audio& audio = AddAudio(false);
    AudioSource* fx = Source();
    auto beep = audio.LoadClip("Beep");
    fx->PlayOneShot(beep, 1.0f, 0.35f);
    fx->PlayOneShot(beep, 0.5f, 1.5f);
    fx->Pitch = 3.0f;  // later changes to the source leave playing voices alone
    ASSERT_EQ(audio.Played().size(), 2u);
    const engine::PlayedSound& low = audio.Played()[0];
    const engine::PlayedSound& high = audio.Played()[1];
    EXPECT_NE(low.voice, high.voice);
    EXPECT_FLOAT_EQ(audio.VoicePitch(low.voice), 0.35f);
    EXPECT_FLOAT_EQ(audio.VoicePitch(high.voice), 1.5f);
    EXPECT_FLOAT_EQ(high.volume, 0.5f);
}

// Hours of play start hundreds of thousands of sounds; the record of them must not grow with it.
TEST_F(AudioTest, TheRecordOfPlayedSoundsStaysBoundedAndKeepsTheLatest) {
    Audio& audio = AddAudio(false);
    auto beep = audio.LoadClip("Beep");
    auto boop = audio.LoadClip("Boop");
    for (size_t i = 0; i < 3 * Audio::kPlayedKept; ++i) audio.Play(beep, 1, 1);
    audio.Play(boop, 1, 1);
    EXPECT_LE(audio.Played().size(), Audio::kPlayedKept);
    EXPECT_GE(audio.Played().size(), Audio::kPlayedKept / 2);
    EXPECT_EQ(audio.Played().back().clip, "Boop");
}

TEST_F(AudioTest, VoicesFreeAfterTheClipAtItsPitchAndTheOldestIsCut) {
    Audio& audio = AddAudio(false, 2);
    auto beep = audio.LoadClip("Beep");
    const int fast = audio.Play(beep, 1, 2.0f);  // 1 s clip twice as fast: 0.5 s
    Seconds(0.1f);
    const int slow = audio.Play(beep, 1, 1.0f);
    EXPECT_NE(fast, slow);
    Seconds(0.3f);
    EXPECT_TRUE(audio.IsPlaying(fast));
    Seconds(0.2f);
    EXPECT_FALSE(audio.IsPlaying(fast));
    EXPECT_TRUE(audio.IsPlaying(slow));
    // Both busy: the third sound takes the voice of the one started first.
    const int first = audio.Play(beep, 1, 1.0f);
    const int second = audio.Play(beep, 1, 1.0f);
    EXPECT_EQ(first, fast);
    EXPECT_EQ(second, slow);
}

TEST_F(AudioTest, LoopingSourcePlaysUntilStoppedOrDisabled) {
    Audio& audio = AddAudio(false);
    AudioSource* music = Source("Boop");
    music->Loop = true;
    music->Play();
    Seconds(2.0f);
    EXPECT_TRUE(music->isPlaying());
    music->gameObject().SetActive(false);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(audio.Played().size(), 1u);
}

// With SDL's dummy driver the mixer path runs for real: pitch is a resampled buffer per step.
TEST_F(AudioTest, MixerResamplesPerPitchStep) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio& audio = AddAudio(true);
    if (!audio.DeviceOpen()) GTEST_SKIP() << "SDL_mixer cannot open even the dummy driver";
    auto beep = audio.LoadClip("Beep");
    audio.Play(beep, 1, 1.0f);
    audio.Play(beep, 1, 1.001f);  // same step
    audio.Play(beep, 1, 2.0f);
    EXPECT_EQ(beep->CachedChunks(), 2u);
    Mix_Chunk* normal = beep->ChunkFor(AudioClip::PitchStep(1.0f), 44100, 2);
    Mix_Chunk* doubled = beep->ChunkFor(AudioClip::PitchStep(2.0f), 44100, 2);
    ASSERT_TRUE(normal && doubled);
    // 1 s at 44.1 kHz stereo 16-bit, and half of it at twice the speed.
    EXPECT_NEAR(double(normal->alen), 44100.0 * 4, 16);
    EXPECT_NEAR(double(doubled->alen) * 2, double(normal->alen), 16);
}

}  // namespace
