/*
 * Maps progress t to an eased value through a table with one function per Ease, indexed by the
 * enumerator's value. Evaluate settles t at or beyond the ends itself, so the table functions see
 * only values strictly between 0 and 1. ParseEase and EaseName search or index the same table,
 * which keeps names, functions and enumerators in step as long as its row order matches the enum.
 */
#include "engine/math/easing.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

using EaseFn = float (*)(float t, float s);

constexpr float kPi = std::numbers::pi_v<float>;
// One wave per 0.3 of t, because the elastic formulas multiply t by 10. The 0.75 shift is a
// quarter wave, so OutElastic starts at sin(-pi/2) + 1 = 0.
constexpr float kElasticFreq = 2 * kPi / 3;
constexpr float kElasticInOutFreq = 2 * kPi / 4.5f;
// Penner's factor that keeps the in-out back overshoot at the same 10 % as its halves.
constexpr float kInOutBackScale = 1.525f;

// Four parabolas of equal curvature that meet at height 1. As n is d squared, the first reaches 1
// at t = 1/d, about 0.364. Each later branch moves t to the centre of its arc and adds the height
// of its lowest point: the second arc is centred at 1.5/d with a dip of 0.75, and at its edges n *
// (0.5/d)^2 adds the other 0.25.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    float dip = 0.984375f;
    if (t < 2 / d) {
        t -= 1.5f / d;
        dip = 0.75f;
    } else if (t < 2.5f / d) {
        t -= 2.25f / d;
        dip = 0.9375f;
    } else {
        t -= 2.625f / d;
    }
    return n * t * t + dip;
}

// All functions share one signature so they fit one table; those without an overshoot ignore s.
struct EaseEntry {
    std::string_view name;
    EaseFn fn;
};

// Closed forms as Robert Penner published them; index = enumerator value.
constexpr std::array<EaseEntry, 31> kEases{{
    {"Linear", [](float t, float) { return t; }},
    {"InSine", [](float t, float) { return 1 - std::cos(t * kPi / 2); }},
    {"OutSine", [](float t, float) { return std::sin(t * kPi / 2); }},
    {"InOutSine", [](float t, float) { return -(std::cos(kPi * t) - 1) / 2; }},
    {"InQuad", [](float t, float) { return t * t; }},
    {"OutQuad", [](float t, float) { return 1 - (1 - t) * (1 - t); }},
    {"InOutQuad", [](float t, float) { return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2; }},
    {"InCubic", [](float t, float) { return t * t * t; }},
    {"OutCubic", [](float t, float) { return 1 - std::pow(1 - t, 3.0f); }},
    {"InOutCubic",
     [](float t, float) { return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2; }},
    {"InQuart", [](float t, float) { return std::pow(t, 4.0f); }},
    {"OutQuart", [](float t, float) { return 1 - std::pow(1 - t, 4.0f); }},
    {"InOutQuart",
     [](float t, float) { return t < 0.5f ? 8 * std::pow(t, 4.0f) : 1 - std::pow(-2 * t + 2, 4.0f) / 2; }},
    {"InQuint", [](float t, float) { return std::pow(t, 5.0f); }},
    {"OutQuint", [](float t, float) { return 1 - std::pow(1 - t, 5.0f); }},
    {"InOutQuint",
     [](float t, float) { return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 - std::pow(-2 * t + 2, 5.0f) / 2; }},
    {"InExpo", [](float t, float) { return std::exp2(10 * t - 10); }},
    {"OutExpo", [](float t, float) { return 1 - std::exp2(-10 * t); }},
    {"InOutExpo",
     [](float t, float) {
         return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
     }},
    {"InCirc", [](float t, float) { return 1 - std::sqrt(1 - t * t); }},
    {"OutCirc", [](float t, float) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
    {"InOutCirc",
     [](float t, float) {
         return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                         : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
     }},
    {"InBack", [](float t, float s) { return (s + 1) * t * t * t - s * t * t; }},
    {"OutBack",
     [](float t, float s) { return 1 + (s + 1) * std::pow(t - 1, 3.0f) + s * std::pow(t - 1, 2.0f); }},
    {"InOutBack",
     [](float t, float s) {
         // Changes this call's copy of s only. Both halves give 0.5 at t = 0.5 whatever s is, so
         // the join stays continuous.
         s *= kInOutBackScale;
         return t < 0.5f ? std::pow(2 * t, 2.0f) * ((s + 1) * 2 * t - s) / 2
                         : (std::pow(2 * t - 2, 2.0f) * ((s + 1) * (2 * t - 2) + s) + 2) / 2;
     }},
    {"InElastic",
     [](float t, float) { return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * kElasticFreq); }},
    {"OutElastic",
     [](float t, float) { return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * kElasticFreq) + 1; }},
    {"InOutElastic",
     [](float t, float) {
         // At t = 0.5 the wave is sin(-pi/2) = -1, which makes both branches 0.5.
         const float wave = std::sin((20 * t - 11.125f) * kElasticInOutFreq);
         return t < 0.5f ? -(std::exp2(20 * t - 10) * wave) / 2 : std::exp2(-20 * t + 10) * wave / 2 + 1;
     }},
    {"InBounce", [](float t, float) { return 1 - OutBounce(1 - t); }},
    {"OutBounce", [](float t, float) { return OutBounce(t); }},
    {"InOutBounce",
     [](float t, float) {
         // OutBounce runs mirrored in the first half and forward in the second, each at half
         // height.
         return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
     }},
}};

// Checks the size only, not the order: a new row must sit at its enumerator's value.
static_assert(kEases.size() == static_cast<size_t>(Ease::InOutBounce) + 1, "one entry per ease");

}  // namespace

// ease must be a declared enumerator, since it indexes the table unchecked. The negated comparison
// below also sends a NaN t to 0.
float Evaluate(Ease ease, float t, float overshoot) {
    // Expo and Elastic only approach their ends, so the ends are pinned for all eases alike.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return kEases[static_cast<size_t>(ease)].fn(t, overshoot);
}

std::optional<Ease> ParseEase(std::string_view name) {
    for (size_t i = 0; i < kEases.size(); ++i) {
        // The match is exact and case-sensitive.
        if (kEases[i].name == name) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    const auto index = static_cast<size_t>(ease);
    // A negative value turns into a huge index, so this one test covers both sides.
    return index < kEases.size() ? kEases[index].name : std::string_view{};
}

}  // namespace engine
