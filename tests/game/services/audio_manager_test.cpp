/*
 * Checks the effect queue of the audio manager, its stored sound and music switches and the
 * generated effect clips. The first fixture steps a runtime over a temporary sound folder: Play
 * puts a request in the queue, the next frame starts it on a voice, and Played reads back what was
 * started. The second fixture needs no runtime; it loads the clips made by the build and measures
 * their samples for length, loudness, brightness and pitch movement.
 */
#include "game/services/audio_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/test_tone.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "game/core/game_settings.h"

namespace fs = std::filesystem;

namespace {

// A sound folder with a few effects of known length; WHOOSH is left out on purpose.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store must be in place before the manager is added below, because the manager reads
        // its sound switch when it is created.
        engine::Prefs::Install(store.get());
        // The process id keeps test programs that run side by side out of each other's folder.
        // Tests of one process share the path, so TearDown removes it.
        dir_ = fs::temp_directory_path() / ("timberhold-fx-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "Sounds" / "FX");
        test_tone::Write(dir_ / "Sounds" / "FX" / "PICK_UP.ogg", 0.3f);
        test_tone::Write(dir_ / "Sounds" / "FX" / "HIT.ogg", 0.15f);
        // The 2 s length matters: the single-mode tests place their second request just before or
        // after it.
        test_tone::Write(dir_ / "Sounds" / "FX" / "LEVEL_WIN.ogg", 2.0f);
        audio = &rt.AddSystem<engine::Audio>(dir_.string(), false);
        settings = rt.ActiveScene().CreateObject("Settings")->AddComponent<GameSettings>();
        engine::GameObject* g = rt.ActiveScene().CreateObject("Audio");
        source = g->AddComponent<engine::AudioSource>();
        manager = g->AddComponent<AudioManager>();
        manager->fxAudioSource = engine::Ref<engine::AudioSource>(source);
        Frame();
    }
    // Runs while the members still exist, so the global preferences are cleared before the store
    // behind them is destroyed.
    void TearDown() override {
        fs::remove_all(dir_);
        engine::Prefs::Install(nullptr);
    }

    void Frame() { rt.Step(0.1f); }
    // Works in steps of 0.1 s, so 1.1 becomes 11 frames. The product is rounded because a plain
    // cast would lose a frame whenever it lands just under a whole number.
    void Seconds(float s) {
        for (int i = 0; i < int(std::lround(s * 10)); ++i) Frame();
    }
    // Effects started on voices since the last call.
    std::vector<engine::PlayedSound> Played() {
        // Plain auto makes an own object even if a reference is returned, so clearing the list
        // afterwards cannot empty the result.
        auto out = audio->Played();
        audio->ClearPlayed();
        return out;
    }

    // Declared before the runtime and therefore destroyed after it.
    std::unique_ptr<engine::PrefStore> store =
        engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
    fs::path dir_;
    engine::Runtime rt;
    engine::Audio* audio = nullptr;
    GameSettings* settings = nullptr;
    engine::AudioSource* source = nullptr;
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, OneFramePlayPerEffectPerFrame) {
    manager->Play(FxType::PICK_UP);
    manager->Play(FxType::PICK_UP);
    manager->Play(FxType::HIT);
    // Three requests leave two entries: the second PICK_UP of the frame is dropped, while HIT is a
    // different effect and gets in.
    EXPECT_EQ(manager->Queue().size(), 2u);
    Frame();
    EXPECT_TRUE(manager->Queue().empty()) << "the queue is played and cleared late in the frame";
    EXPECT_EQ(Played().size(), 2u);
    // The mark against repeats lasts one frame, so the same effect is accepted again here.
    manager->Play(FxType::PICK_UP);
    Frame();
    ASSERT_EQ(Played().size(), 1u);
}

TEST_F(AudioManagerTest, SingleModeWaitsForTheClipToFinish) {
    struct Case {
        float after;
        bool plays;
    };
    for (const Case c : {Case{1.0f, false}, Case{2.1f, true}}) {
        SCOPED_TRACE(c.after);
        // Lets the window opened by the previous case run out, otherwise the first request of this
        // case could be refused.
        Seconds(3.0f);
        manager->Play(FxType::LEVEL_WIN, FxPlayMode::SINGLE);
        ASSERT_EQ(manager->Queue().size(), 1u);
        Seconds(c.after);
        manager->Play(FxType::LEVEL_WIN, FxPlayMode::SINGLE);
        // The frames stepped above have already emptied the queue, so its size shows the second
        // request alone: refused 1.0 s after the first, accepted after 2.1 s.
        EXPECT_EQ(manager->Queue().size(), c.plays ? 1u : 0u);
        Frame();
    }
}

TEST_F(AudioManagerTest, SingleModeWindowFollowsTheTimeScale) {
    Seconds(3.0f);
    manager->Play(FxType::LEVEL_WIN, FxPlayMode::SINGLE);
    engine::Time::SetTimeScale(2.0f);
    Seconds(1.1f);  // 2.2 s of game time, past the 2 s clip
    manager->Play(FxType::LEVEL_WIN, FxPlayMode::SINGLE);
    EXPECT_EQ(manager->Queue().size(), 1u);
    // The scale is set through a static function and not on the fixture's runtime, so the test
    // puts it back itself.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(AudioManagerTest, SwitchedOffSoundQueuesNothingAndLeavesTheFlags) {
    settings->SoundEnabled = false;
    manager->Play(FxType::PICK_UP);
    EXPECT_TRUE(manager->Queue().empty());
    settings->SoundEnabled = true;
    manager->Play(FxType::PICK_UP);  // same frame: the dropped request left no mark
    EXPECT_EQ(manager->Queue().size(), 1u);
    // NONE is no effect at all; the one entry left is the PICK_UP from before.
    manager->Play(FxType::NONE);
    EXPECT_EQ(manager->Queue().size(), 1u);
}

TEST_F(AudioManagerTest, StoredSoundSwitchIsReadAtCreation) {
    // The fixture's manager has to go before a second one can become the instance, and the frame
    // after the call carries the destruction out. The manager and source pointers of the fixture
    // must not be used from here on.
    engine::Destroy(&manager->gameObject());
    Frame();
    // Has to be written before the component is added, since a later change in the store alone is
    // not what this test looks at.
    engine::Prefs::SetInt(AudioManager::SOUND_ENABLED_KEY, 0);
    auto* muted = rt.ActiveScene().CreateObject("Second")->AddComponent<AudioManager>();
    ASSERT_EQ(AudioManager::Instance(), muted);
    EXPECT_FALSE(muted->SoundEnabled());
    muted->Play(FxType::PICK_UP);
    EXPECT_TRUE(muted->Queue().empty());
    // Writing the switch updates the copy in memory at once.
    muted->SetSoundEnabled(true);
    // The default of -1 tells a missing key apart from a stored 0 or 1.
    EXPECT_EQ(engine::Prefs::GetInt(AudioManager::SOUND_ENABLED_KEY, -1), 1);
    muted->Play(FxType::PICK_UP);
    EXPECT_EQ(muted->Queue().size(), 1u);
}

TEST_F(AudioManagerTest, MusicSwitchIsStoredAndStartsOrStopsTheMusic) {
    auto* music = rt.ActiveScene().CreateObject("Music")->AddComponent<engine::AudioSource>();
    // One of the effect files written in SetUp serves as music. It loops, so it cannot end by
    // itself and be mistaken for music that the switch stopped.
    music->Clip = "LEVEL_WIN";
    music->Loop = true;
    manager->musicAudioSource = engine::Ref<engine::AudioSource>(music);
    EXPECT_TRUE(manager->MusicEnabled()) << "missing key reads as on";
    manager->SetMusicEnabled(true);
    EXPECT_TRUE(music->isPlaying());
    manager->SetMusicEnabled(false);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(manager->MusicEnabled());
    EXPECT_EQ(engine::Prefs::GetInt(AudioManager::MUSIC_ENABLED_KEY, -1), 0);
}

TEST_F(AudioManagerTest, MissingClipIsLoggedOncePerNameAndPlaysNothing) {
    engine::LogCapture log;
    // Neither WHOOSH nor WIN has a file. WHOOSH is asked for in two separate frames, so the repeat
    // is not merely dropped by the one-per-frame rule, and WIN shows that the log limit counts per
    // name.
    manager->Play(FxType::WHOOSH);
    Frame();
    manager->Play(FxType::WHOOSH);
    manager->Play(FxType::WIN);
    Frame();
    EXPECT_EQ(log.Count("Requested clip not found: WHOOSH"), 1);
    EXPECT_EQ(log.Count("Requested clip not found: WIN"), 1);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(manager->GetClip(FxType::WHOOSH), nullptr);
}

// Two effects of one frame at different pitches: each voice carries its own.
TEST_F(AudioManagerTest, EffectsOfOneFrameKeepTheirOwnPitch) {
    // The last two arguments are volume and pitch, in that order, as the checks below show.
    manager->Play(FxType::PICK_UP, FxPlayMode::FRAME, 0.3f, 0.35f);
    manager->Play(FxType::HIT, FxPlayMode::FRAME, 1.0f, 1.3f);
    Frame();
    const auto played = Played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "PICK_UP");
    EXPECT_FLOAT_EQ(played[0].pitch, 0.35f);
    EXPECT_FLOAT_EQ(played[0].volume, 0.3f);
    EXPECT_EQ(played[1].clip, "HIT");
    EXPECT_FLOAT_EQ(played[1].pitch, 1.3f);
    EXPECT_NE(played[0].voice, played[1].voice);
    // Asked of the voice itself once both effects have started, so a pitch shared between voices
    // would show up as 1.3 here.
    EXPECT_FLOAT_EQ(audio->VoicePitch(played[0].voice), 0.35f);
}

// The clips the build synthesises, next to the test program.
class GeneratedClips : public ::testing::Test {
protected:
    static std::shared_ptr<engine::AudioClip> Load(std::string_view name) {
        const fs::path p =
            fs::path(engine::Audio::DefaultAssetDir()) / "Sounds" / "FX" / (std::string(name) + ".ogg");
        return engine::AudioClip::Load(std::string(name), p.string());
    }
    // Energy above 1 kHz over energy below it.
    static double Brightness(const engine::AudioClip& clip) {
        // Smoothing factor of a one-pole low-pass at 1 kHz. At 44,100 samples a second, for
        // example, it comes to about 0.133, so low moves 13 % of the way to each new sample.
        const double a = 1.0 - std::exp(-2.0 * 3.14159265 * 1000.0 / clip.frequency());
        double low = 0, el = 0, eh = 0;
        for (int16_t x : clip.samples()) {
            low += a * (x - low);
            el += low * low;
            // Whatever the low-pass leaves over counts as the high part.
            eh += (x - low) * (x - low);
        }
        // The root turns the energy ratio into an amplitude ratio: a result of 0.35 means that the
        // highs hold about 0.12 of the energy of the lows.
        return std::sqrt(eh / el);
    }
    // Zero crossings per sample over [from, to) of the clip, as fractions of its length.
    static double Crossings(const engine::AudioClip& clip, double from, double to) {
        const auto& s = clip.samples();
        const size_t a = size_t(from * double(s.size())), b = size_t(to * double(s.size()));
        int n = 0;
        // Adds 1 for each change of sign, with 0 counted as positive. Starting at a + 1 keeps i -
        // 1 inside the window.
        for (size_t i = a + 1; i < b; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
        // Dividing by the window length makes windows of different size comparable; a higher tone
        // gives a higher value.
        return double(n) / double(b - a);
    }
    static double Rms(const std::vector<int16_t>& s) {
        double sum = 0;
        // Squares are summed as double, because a few loud samples would already overflow 32 bits.
        for (int16_t v : s) sum += double(v) * v;
        return s.empty() ? 0 : std::sqrt(sum / double(s.size()));
    }
};

TEST_F(GeneratedClips, EveryEffectHasAShortCleanAudibleClip) {
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    for (std::string_view name : kFxTypeNames) {
        SCOPED_TRACE(name);
        auto clip = Load(name);
        ASSERT_NE(clip, nullptr) << "no clip in " << engine::Audio::DefaultAssetDir();
        EXPECT_GE(clip->length(), 0.05f);
        EXPECT_LE(clip->length(), 3.0f);
        const auto& s = clip->samples();
        EXPECT_GT(Rms(s), 800.0) << "too quiet";
        int peak = 0;
        // Widened to int first, since the absolute value of -32768 does not fit 16 bits.
        for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
        EXPECT_LT(peak, 32000) << "clipped";
        // Starting or stopping away from zero is an audible click.
        EXPECT_LT(std::abs(s.front()), 200);
        EXPECT_LT(std::abs(s.back()), 200);
        // Each clip is compared with those loaded before it, so every pair is checked once.
        for (const auto& other : clips) EXPECT_NE(other->samples(), s) << "same sound as " << other->name();
        clips.push_back(clip);
    }
}

TEST_F(GeneratedClips, HitsAreShortAndFanfaresLong) {
    struct Case {
        std::string_view name;
        float min, max;
    };
    const Case cases[] = {
        {"HIT", 0.05f, 0.3f},         {"ARROW_HIT", 0.05f, 0.3f},
        {"MELEE_HIT", 0.05f, 0.3f},   {"BATTLE_BUTTON_CLICK", 0.05f, 0.2f},
        {"LEVEL_WIN", 1.0f, 3.0f},    {"SHOP_WIN", 0.6f, 3.0f},
        {"LEVEL_FAILED", 1.0f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = Load(c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->length(), c.min);
        EXPECT_LE(clip->length(), c.max);
    }
}

// A coin must not sound like a hit: pings are bright, impacts dull and low.
TEST_F(GeneratedClips, CoinsAreBrightAndImpactsDull) {
    for (std::string_view name : {"COLLECT_COIN", "DOUBLE_COINS", "BUILDER_COLLECT_COIN", "MONEY_COUNTER"}) {
        SCOPED_TRACE(name);
        auto clip = Load(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(Brightness(*clip), 0.9);
    }
    for (std::string_view name : {"BOMB_HIT", "CANNON_HIT", "CHEST_HIT_GROUND", "ARROW_HIT"}) {
        SCOPED_TRACE(name);
        auto clip = Load(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_LT(Brightness(*clip), 0.35);
    }
}

TEST_F(GeneratedClips, FanfaresRiseAndTheLostLevelFalls) {
    struct Case {
        std::string_view name;
        bool rises;
    };
    const Case cases[] = {{"LEVEL_WIN", true},
                          {"SHOP_WIN", true},
                          {"WIN", true},
                          {"SKIN_UNLOCK_LEVELCOMPLETED", true},
                          {"LEVEL_FAILED", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = Load(c.name);
        ASSERT_NE(clip, nullptr);
        // Compares the first eighth, where the opening note sounds, with the second half. If early
        // is 0.020, a rising clip must exceed 0.026 later and the falling one must stay under
        // 0.017.
        const double early = Crossings(*clip, 0, 0.125), late = Crossings(*clip, 0.5, 1.0);
        if (c.rises)
            EXPECT_GT(late, early * 1.3);
        else
            EXPECT_LT(late, early * 0.85);
    }
}

}  // namespace
