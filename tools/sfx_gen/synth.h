#pragma once

#include <cstdint>
#include <vector>

namespace sfx {

enum class Wave { Sine, Triangle, Square, Saw };

// One tone or noise burst placed on the clip's timeline. Frequencies glide exponentially from
// start to end; the envelope rises over `attack` and decays exponentially towards the end.
struct Tone {
    float at = 0;
    float duration = 0.1f;
    float freqStart = 440;
    float freqEnd = 440;
    float amp = 0.5f;
    Wave wave = Wave::Sine;
    float attack = 0.004f;
    float decay = 4.0f;  // how many e-folds the envelope falls over the duration
    float vibrato = 0;   // depth as a fraction of the frequency, at 7 Hz
};

struct Noise {
    float at = 0;
    float duration = 0.1f;
    float cutoffStart = 2000;  // low-pass cut-off, Hz
    float cutoffEnd = 2000;
    float amp = 0.5f;
    float attack = 0.004f;
    float decay = 4.0f;
    bool bandPass = false;  // keep a band around the cut-off instead of everything below it
};

// A mono clip being built from tones and noise, then rendered to 16-bit samples.
class Synth {
public:
    static constexpr int kRate = 44100;

    explicit Synth(float seconds);

    Synth& Add(const Tone& t);
    Synth& Add(const Noise& n);
    // A run of notes, one every `step` seconds, each `length` long.
    Synth& Arpeggio(float at, const std::vector<float>& freqs, float step, float length, float amp,
                    Wave wave);
    // A struck metal or glass: inharmonic partials, long decay.
    Synth& Bell(float at, float freq, float duration, float amp);

    // Scales to `peak` of full scale with short fades at both ends, so nothing clicks.
    std::vector<int16_t> Render(float peak = 0.8f) const;

private:
    float Envelope(float t, float duration, float attack, float decay) const;
    std::vector<float> buffer_;
    uint32_t seed_ = 0x2545F491u;
};

}  // namespace sfx
