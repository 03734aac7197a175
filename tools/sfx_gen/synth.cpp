/*
 * Mixes tones and filtered noise into one float buffer, then turns the sum into 16-bit samples.
 * Both Add overloads sum into the buffer, so sounds may overlap, and Arpeggio and Bell are built
 * from Tones passed to Add. The mix may exceed 1.0 on the way, because Render measures the peak
 * and rescales. Noise bursts share seed_, which runs on from burst to burst, so the order of the
 * calls affects the result.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfx {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Phase counts cycles, not radians, and only its fraction matters. The triangle starts at its top:
// p = 0 gives 1, p = 0.5 gives -1.
float Oscillate(Wave w, float phase) {
    const float p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return std::sin(kTwoPi * p);
        case Wave::Triangle:
            return 4.0f * std::abs(p - 0.5f) - 1.0f;
        case Wave::Square:
            return p < 0.5f ? 0.6f : -0.6f;  // squares sound louder; keep them level
        case Wave::Saw:
            return 2.0f * p - 1.0f;
    }
    return 0;
}

// Moves by equal ratios, as pitch is heard: 400 to 100 is at 200 when u = 0.5. Both ends must be
// above zero.
float Glide(float from, float to, float u) {
    return from * std::pow(to / from, u);
}

}  // namespace

Synth::Synth(float seconds) : buffer_(size_t(seconds * kRate), 0.0f) {}

float Synth::Envelope(float t, float duration, float attack, float decay) const {
    const float rise = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
    // Exponential fall, pulled to exactly zero at the end so a note never stops on a step.
    const float u = t / duration;
    // The second factor drops below 1 only in the last 5% of the note, where it ramps down
    // linearly.
    const float fall = std::exp(-decay * u) * std::min(1.0f, (1.0f - u) * 20.0f);
    return rise * std::max(0.0f, fall);
}

Synth& Synth::Add(const Tone& t) {
    const size_t first = size_t(t.at * kRate), n = size_t(t.duration * kRate);
    float phase = 0;
    for (size_t i = 0; i < n && first + i < buffer_.size(); ++i) {
        const float time = float(i) / kRate;
        float f = Glide(t.freqStart, t.freqEnd, time / t.duration);
        f *= 1.0f + t.vibrato * std::sin(kTwoPi * 7.0f * time);
        // Summing the phase step by step keeps the wave continuous while glide and vibrato change
        // f.
        phase += f / kRate;
        buffer_[first + i] +=
            t.amp * Envelope(time, t.duration, t.attack, t.decay) * Oscillate(t.wave, phase);
    }
    return *this;
}

Synth& Synth::Add(const Noise& s) {
    const size_t first = size_t(s.at * kRate), n = size_t(s.duration * kRate);
    float low = 0, low2 = 0;
    for (size_t i = 0; i < n && first + i < buffer_.size(); ++i) {
        const float time = float(i) / kRate;
        seed_ = seed_ * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly and map to -1 up to just under 1.
        const float white = float(seed_ >> 8) / float(1u << 24) * 2.0f - 1.0f;
        const float cutoff = Glide(s.cutoffStart, s.cutoffEnd, time / s.duration);
        // One-pole smoothing factor, between 0 and 1 for a positive cut-off; 2000 Hz gives about
        // 0.25.
        const float a = 1.0f - std::exp(-kTwoPi * cutoff / kRate);
        low += a * (white - low);
        low2 += a * (low - low2);
        // Two one-pole stages: their difference is a soft band around the cut-off.
        const float v = s.bandPass ? (low - low2) * 3.0f : low2;
        buffer_[first + i] += s.amp * Envelope(time, s.duration, s.attack, s.decay) * v;
    }
    return *this;
}

Synth& Synth::Arpeggio(float at, const std::vector<float>& freqs, float step, float length, float amp,
                       Wave wave) {
    for (size_t i = 0; i < freqs.size(); ++i)
        Add(Tone{at + step * float(i), length, freqs[i], freqs[i], amp, wave, 0.005f, 3.0f});
    return *this;
}

Synth& Synth::Bell(float at, float freq, float duration, float amp) {
    constexpr float ratios[] = {1.0f, 2.76f, 5.40f, 8.93f};
    constexpr float levels[] = {1.0f, 0.5f, 0.25f, 0.12f};
    // Higher partials end sooner: a duration of 1 s gives 1, 0.67, 0.5 and 0.4 s.
    for (size_t i = 0; i < std::size(ratios); ++i)
        Add(Tone{at, duration / (1.0f + float(i) * 0.5f), freq * ratios[i], freq * ratios[i], amp * levels[i],
                 Wave::Sine, 0.002f, 5.0f});
    return *this;
}

std::vector<int16_t> Synth::Render(float peak) const {
    float top = 0;
    for (float v : buffer_) top = std::max(top, std::abs(v));
    // A silent or empty clip gets zero gain instead of a division by zero.
    const float gain = top > 0 ? peak / top : 0.0f;
    const size_t fade = size_t(0.003f * kRate);
    std::vector<int16_t> out(buffer_.size());
    for (size_t i = 0; i < buffer_.size(); ++i) {
        float edge = 1.0f;
        if (i < fade) edge = float(i) / float(fade);
        // Reaches zero on the last sample; the min lets both fades overlap in very short clips.
        if (buffer_.size() - i <= fade) edge = std::min(edge, float(buffer_.size() - i - 1) / float(fade));
        out[i] = int16_t(std::lround(std::clamp(buffer_[i] * gain * edge, -1.0f, 1.0f) * 32767.0f));
    }
    return out;
}

}  // namespace sfx
