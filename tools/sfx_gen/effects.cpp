/*
 * Builds the game's sound effects from code: a table pairs a name with a recipe, and a recipe
 * layers tones, noise bursts, bells and arpeggios on a Synth of fixed length. A few helpers give
 * the recurring shapes, such as ticks, thuds and fanfares, and some recipes add layers to what a
 * helper returns. A request looks up the name, runs its recipe and renders the result to 16-bit
 * samples. Times are in seconds; pitches are either plain frequencies or semitones turned into
 * them by N.
 */
#include "effects.h"

#include <cmath>
#include <functional>
#include <utility>

#include "synth.h"

namespace sfx {
namespace {

// Equal-tempered pitch, `semis` from A4.
float N(float semis) {
    // Twelve semitones double the frequency: N(12) is 880, N(-12) is 220. Fractions work too,
    // which the rising ticks rely on.
    return 440.0f * std::pow(2.0f, semis / 12.0f);
}

// Notes as semitones from A4.
constexpr float C5 = 3, D5 = 5, E5 = 7, G5 = 10, A5 = 12, B5 = 14, C6 = 15, E6 = 19, G6 = 22, C7 = 27;
// Notes below A4 are negative, and an octave is 12 apart: C4 is -9, C5 is 3. A note without a
// constant is written from its octave, as B5 - 12.
constexpr float C4 = -9, E4 = -5, G4 = -2, A4 = 0, Eb4 = -6, F4 = -4, D4 = -7;

// Turns semitones into the frequencies that Arpeggio takes, keeping their order.
std::vector<float> Notes(std::initializer_list<float> semis) {
    std::vector<float> out;
    for (float s : semis) out.push_back(N(s));
    return out;
}

// Two notes, the second five semitones up. It begins at 0.06 while the first lasts until 0.07, so
// there is no gap between them. The length must exceed 0.06, the second note's start.
Synth Coin(float base, float length) {
    Synth s(length);
    s.Add(Tone{0.0f, 0.07f, N(base), N(base), 0.5f, Wave::Square, 0.002f, 1.0f});
    s.Add(Tone{0.06f, length - 0.06f, N(base + 5), N(base + 5), 0.5f, Wave::Square, 0.002f, 4.0f});
    return s;
}

// The extra 0.08 leaves room for the last tick, which starts one gap before the end of the run and
// lasts 0.06. Ten ticks 0.06 apart start their last at 0.54 in a sound of 0.68. The rise is in
// semitones per tick.
Synth Ticks(int count, float gap, float semis, float rise) {
    Synth s(gap * float(count) + 0.08f);
    for (int i = 0; i < count; ++i)
        s.Add(Tone{gap * float(i), 0.06f, N(semis + rise * float(i)), N(semis + rise * float(i)), 0.5f,
                   Wave::Triangle, 0.002f, 5.0f});
    return s;
}

// The noise covers just the first half, as the impact, while the falling tone carries on to the
// end. A cut of 900 drops to 270.
Synth Thud(float length, float from, float to, float noiseCut) {
    Synth s(length);
    s.Add(Tone{0, length, from, to, 0.8f, Wave::Sine, 0.002f, 5.0f});
    s.Add(Noise{0, length * 0.5f, noiseCut, noiseCut * 0.3f, 0.6f, 0.001f, 6.0f});
    return s;
}

// The noise stays on one band while the tone sinks to 80 percent, 900 to 720 for instance.
Synth Clack(float length, float tone, float band) {
    Synth s(length);
    s.Add(Noise{0, length, band, band, 0.9f, 0.001f, 7.0f, true});
    s.Add(Tone{0, length, tone, tone * 0.8f, 0.5f, Wave::Triangle, 0.001f, 7.0f});
    return s;
}

Synth Whoosh(float length, float from, float to, float amp) {
    Synth s(length);
    s.Add(Noise{0, length, from, to, amp, length * 0.4f, 2.0f, true});
    return s;
}

// Needs at least one note, since the size minus one is unsigned and would wrap on an empty list.
Synth Fanfare(std::initializer_list<float> notes, float step, float hold, Wave wave) {
    const auto freqs = Notes(notes);
    // The moment of the last note, where the closing chord also begins. Four notes 0.09 apart give
    // 0.27; with a hold of 0.6 the sound lasts 0.92.
    const float start = step * float(freqs.size() - 1);
    Synth s(start + hold + 0.05f);
    s.Arpeggio(0, freqs, step, step * 2.0f, 0.45f, wave);
    // The last notes ring together as a chord.
    for (size_t i = freqs.size() >= 3 ? freqs.size() - 3 : 0; i < freqs.size(); ++i)
        s.Add(Tone{start, hold, freqs[i], freqs[i], 0.3f, Wave::Triangle, 0.01f, 2.5f});
    return s;
}

using Recipe = std::function<Synth()>;

// Names are matched exactly, case included, and the first match wins. The recipes are functions,
// so nothing is synthesized until a name is asked for.
const std::pair<std::string_view, Recipe> kRecipes[] = {
    {"NONE",
     [] {
         // NONE is an entry like the others: a short, quiet tone, not silence and not a failed
         // lookup.
         return Synth(0.06f).Add(Tone{0, 0.06f, 660, 660, 0.2f, Wave::Sine, 0.005f, 4});
     }},
    {"DOUBLE_COINS",
     [] {
         Synth s(0.55f);
         s.Add(Tone{0, 0.25f, N(B5), N(B5), 0.5f, Wave::Square, 0.002f, 4});
         s.Add(Tone{0.1f, 0.25f, N(E6), N(E6), 0.5f, Wave::Square, 0.002f, 4});
         // This tone and the bell after it both end at 0.55, the length of the sound.
         s.Add(Tone{0.22f, 0.33f, N(G6), N(G6), 0.4f, Wave::Square, 0.002f, 4});
         s.Bell(0.3f, N(C7), 0.25f, 0.2f);
         return s;
     }},
    {"FAIL",
     [] {
         return Fanfare({E4, Eb4, D4}, 0.25f, 0.6f, Wave::Saw);
     }},
    {"MONEY_COUNTER", [] { return Ticks(10, 0.06f, E6, 0.3f); }},
    {"PROGRESS_TICK",
     [] {
         return Synth(0.07f).Add(Tone{0, 0.07f, 1400, 1300, 0.6f, Wave::Sine, 0.002f, 5});
     }},
    {"SHOP_TICK", [] { return Clack(0.06f, 900, 2500); }},
    {"SHOP_WIN",
     [] {
         return Fanfare({C5, E5, G5, C6}, 0.09f, 0.6f, Wave::Square);
     }},
    {"SKIN_UNLOCK_LEVELCOMPLETED",
     [] {
         Synth s = Fanfare({G4, C5, E5, G5, C6, E6}, 0.08f, 0.9f, Wave::Triangle);
         // Starts at 0.4, together with the chord: five steps of 0.08.
         s.Add(Noise{0.4f, 0.6f, 6000, 9000, 0.15f, 0.05f, 3, true});
         return s;
     }},
    {"WHOOSH", [] { return Whoosh(0.45f, 400, 3000, 0.9f); }},
    {"WIN",
     [] {
         return Fanfare({G4, B5 - 12, D5, G5}, 0.12f, 0.7f, Wave::Square);
     }},
    {"GIFT_PROGRESS_COMPLETE",
     [] {
         Synth s(1.0f);
         // Steps of four semitones lead from C6 up to C7. The last bell starts at 0.3.
         for (int i = 0; i < 4; ++i) s.Bell(0.1f * float(i), N(C6 + 4.0f * float(i)), 0.6f, 0.35f);
         return s;
     }},
    {"CHEST_OPEN",
     [] {
         Synth s(0.7f);
         s.Add(Tone{0, 0.3f, 110, 180, 0.4f, Wave::Saw, 0.02f, 1.5f, 0.03f});
         // Begins shortly before the low tone ends at 0.3, so the two run into each other.
         s.Add(Noise{0.28f, 0.15f, 1800, 600, 0.6f, 0.002f, 5});
         s.Bell(0.35f, N(E6), 0.35f, 0.35f);
         return s;
     }},
    {"CHEST_OPEN_BIGPRIZE",
     [] {
         Synth s(1.6f);
         s.Add(Tone{0, 0.3f, 110, 180, 0.4f, Wave::Saw, 0.02f, 1.5f, 0.03f});
         s.Add(Noise{0.28f, 0.2f, 1800, 500, 0.6f, 0.002f, 5});
         // Seven notes 0.07 apart, the last at 0.77; the shimmer of noise follows at 0.8.
         s.Arpeggio(0.35f, Notes({C5, E5, G5, C6, E6, G6, C7}), 0.07f, 0.3f, 0.35f, Wave::Square);
         s.Add(Noise{0.8f, 0.75f, 7000, 10000, 0.15f, 0.05f, 3, true});
         return s;
     }},
    {"OPEN_CHEST_DIALOG",
     [] {
         Synth s(0.55f);
         s.Add(Noise{0, 0.3f, 500, 2500, 0.5f, 0.1f, 2, true});
         s.Bell(0.25f, N(A5), 0.3f, 0.4f);
         return s;
     }},
    {"COLLECT_COIN", [] { return Coin(B5, 0.3f); }},
    {"BOMB_MISSILE",
     [] {
         Synth s(0.8f);
         s.Add(Tone{0, 0.8f, 1800, 400, 0.5f, Wave::Sine, 0.05f, 0.8f});
         s.Add(Noise{0, 0.8f, 3000, 800, 0.1f, 0.05f, 1});
         return s;
     }},
    {"BOMB_HIT",
     [] {
         Synth s(0.9f);
         s.Add(Noise{0, 0.9f, 1200, 150, 0.9f, 0.002f, 4});
         s.Add(Tone{0, 0.5f, 90, 35, 0.8f, Wave::Sine, 0.002f, 4});
         return s;
     }},
    {"MONEY_COUNTER_SHORT", [] { return Ticks(4, 0.06f, E6, 0.5f); }},
    {"BUILDER_COLLECT_COIN",
     [] {
         Synth s = Coin(G5, 0.35f);
         s.Add(Tone{0.1f, 0.2f, N(C7), N(C7), 0.15f, Wave::Triangle, 0.002f, 4});
         return s;
     }},
    {"BUILDER_BUILD_BUILDING",
     [] {
         Synth s(1.0f);
         // Three blows of noise and tone at 0, 0.15 and 0.3, done by 0.4, before the arpeggio at
         // 0.5.
         for (int i = 0; i < 3; ++i) {
             s.Add(Noise{0.15f * float(i), 0.1f, 2000, 700, 0.6f, 0.001f, 6});
             s.Add(Tone{0.15f * float(i), 0.1f, 240, 160, 0.6f, Wave::Triangle, 0.001f, 6});
         }
         s.Arpeggio(0.5f, Notes({C5, G5, C6}), 0.08f, 0.35f, 0.35f, Wave::Triangle);
         return s;
     }},
    {"PICK_UP",
     [] {
         return Synth(0.12f).Add(Tone{0, 0.12f, 400, 950, 0.7f, Wave::Sine, 0.003f, 3});
     }},
    {"HIT", [] { return Clack(0.14f, 320, 900); }},
    {"BUILD_END",
     [] {
         Synth s(0.8f);
         for (float n : {F4, A4, C5}) s.Add(Tone{0, 0.3f, N(n), N(n), 0.3f, Wave::Triangle, 0.005f, 2});
         // The second chord enters at 0.25 while the first sounds until 0.3. They share C5.
         for (float n : {C5, E5, G5}) s.Add(Tone{0.25f, 0.55f, N(n), N(n), 0.3f, Wave::Triangle, 0.005f, 3});
         return s;
     }},
    {"BALLISTA_FIRE",
     [] {
         Synth s(0.4f);
         s.Add(Tone{0, 0.25f, 220, 180, 0.6f, Wave::Saw, 0.001f, 6});
         s.Add(Noise{0.02f, 0.35f, 2500, 600, 0.4f, 0.05f, 3, true});
         return s;
     }},
    {"BATTLE_BUTTON_CLICK",
     [] {
         return Synth(0.06f).Add(Tone{0, 0.06f, 1500, 1100, 0.6f, Wave::Square, 0.001f, 7});
     }},
    {"CHEST_HIT_GROUND", [] { return Thud(0.35f, 90, 40, 900); }},
    {"HAMMER_HIT_METAL",
     [] {
         Synth s(0.8f);
         s.Add(Noise{0, 0.04f, 6000, 3000, 0.5f, 0.001f, 5});
         s.Bell(0, 620, 0.8f, 0.6f);
         return s;
     }},
    {"WEAPON_UNLOCKED",
     [] {
         Synth s(1.2f);
         s.Add(Noise{0, 0.4f, 5000, 9000, 0.4f, 0.01f, 3, true});
         s.Arpeggio(0.2f, Notes({D5, A5, D5 + 12, A5 + 12}), 0.1f, 0.5f, 0.35f, Wave::Square);
         return s;
     }},
    {"LAB_UNLOCK",
     [] {
         Synth s(0.8f);
         s.Add(Tone{0, 0.8f, 300, 1200, 0.5f, Wave::Sine, 0.02f, 1.5f, 0.06f});
         // Half as high again as the first tone, a fifth above, and both rise fourfold. It comes
         // in 0.1 later and ends with it at 0.8.
         s.Add(Tone{0.1f, 0.7f, 450, 1800, 0.25f, Wave::Triangle, 0.02f, 2, 0.06f});
         return s;
     }},
    {"LEVEL_WIN",
     [] {
         return Fanfare({C4, E4, G4, C5, E5, G5, C6}, 0.1f, 1.3f, Wave::Square);
     }},
    {"ARROW_HIT", [] { return Thud(0.12f, 300, 150, 2500); }},
    {"MELEE_HIT", [] { return Clack(0.12f, 220, 1600); }},
    {"CANNON_HIT",
     [] {
         Synth s(0.6f);
         s.Add(Noise{0, 0.6f, 900, 120, 0.9f, 0.002f, 5});
         s.Add(Tone{0, 0.4f, 70, 40, 0.9f, Wave::Sine, 0.002f, 4});
         return s;
     }},
    {"MARKET_SELL",
     [] {
         Synth s(0.6f);
         s.Add(Tone{0, 0.05f, 1200, 1000, 0.4f, Wave::Square, 0.001f, 7});
         s.Bell(0.06f, N(C6), 0.5f, 0.4f);
         s.Bell(0.14f, N(G6), 0.45f, 0.3f);
         return s;
     }},
    {"LEVEL_FAILED",
     [] {
         // Falls a whole octave, from A4 to A4 - 12, and the last three notes ring on as the
         // chord.
         return Fanfare({A4, F4, D4, A4 - 12}, 0.3f, 0.8f, Wave::Saw);
     }},
};

}  // namespace

// The recipe runs anew on each call and nothing is cached. An unknown name gives nullopt, which a
// caller can tell from an effect that has samples.
std::optional<std::vector<int16_t>> MakeEffect(std::string_view name) {
    for (const auto& [n, recipe] : kRecipes)
        if (n == name) return recipe().Render();
    return std::nullopt;
}

}  // namespace sfx
