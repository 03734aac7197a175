/*
 * Turns requests for haptic pulses into short SDL rumbles and keeps a bounded record of them. Each
 * play call first records the request with the current frame number and then plays it, so the
 * record fills up even when no device is open. Device and record share one static state;
 * OpenDevice has to succeed before anything is felt.
 */
#include "engine/platform/haptics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/recent.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

struct HapticState {
    SDL_Haptic* device = nullptr;
    std::vector<HapticRequest> requests;
};
HapticState& HapticData() {
    static HapticState s;
    return s;
}

// Requests made while no Runtime exists are stamped with frame 0.
uint64_t Frame() {
    return Runtime::Exists() ? Runtime::Current().FrameCount() : 0;
}

// A battle asks for pulses every few frames, so the record keeps only the latest.
void Record(const HapticRequest& r) {
    AppendRecent(HapticData().requests, r, Haptics::kRequestsKept);
}

void PlayRumble(const Haptics::Rumble& r) {
    // HapticPreset::None maps to strength 0 and 0 ms, so it is recorded but stops here.
    if (!HapticData().device || r.milliseconds == 0 || r.strength <= 0) return;
    SDL_HapticRumblePlay(HapticData().device, r.strength, r.milliseconds);
}

// Phone patterns as one rumble each: the notifications last longer than the impacts.
constexpr Haptics::Rumble kPresets[] = {
    {0.25f, 10},  // Selection
    {0.6f, 60},   // Success
    {0.7f, 80},   // Warning
    {0.9f, 100},  // Failure
    {0.35f, 15},  // LightImpact
    {0.6f, 25},   // MediumImpact
    {1.0f, 40},   // HeavyImpact
    {0.8f, 15},   // RigidImpact
    {0.45f, 35},  // SoftImpact
    {0.0f, 0},    // None
};

}  // namespace

Haptics::Rumble Haptics::RumbleFor(HapticPreset preset) {
    const int i = int(preset);
    // The table is indexed by the enum's value, so its rows must stay in enum order. A value
    // outside the table gives an empty rumble, which PlayRumble skips.
    if (i < 0 || i >= int(std::size(kPresets))) return {};
    return kPresets[i];
}

Haptics::Rumble Haptics::RumbleFor(float intensity, float sharpness) {
    // Sharper pulses are shorter; a rumble motor has no other way to show it.
    const float i = std::clamp(intensity, 0.0f, 1.0f), s = std::clamp(sharpness, 0.0f, 1.0f);
    // Sharpness 0 lasts 40 ms, 0.5 lasts 25 ms and 1 lasts 10 ms.
    return {i, uint32_t(std::lround(40.0f - 30.0f * s))};
}

void Haptics::PlayPreset(HapticPreset preset) {
    Record(HapticRequest{HapticRequest::Kind::Preset, preset, 0, 0, Frame()});
    PlayRumble(RumbleFor(preset));
}

void Haptics::PlayTransient(float intensity, float sharpness) {
    // The record takes the values as passed; only the rumble is clamped. An intensity of 1.5 is
    // recorded as 1.5 and played at 1.0.
    Record(HapticRequest{HapticRequest::Kind::Transient, HapticPreset::None, intensity, sharpness, Frame()});
    PlayRumble(RumbleFor(intensity, sharpness));
}

bool Haptics::OpenDevice() {
    HapticState& s = HapticData();
    // Returning early keeps one subsystem start per open device, matching the single quit in
    // CloseDevice.
    if (s.device) return true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
    if (SDL_NumHaptics() > 0) s.device = SDL_HapticOpen(0);
    if (s.device && SDL_HapticRumbleInit(s.device) != 0) {
        Log::Info("Haptic device without rumble: {}", SDL_GetError());
        SDL_HapticClose(s.device);
        s.device = nullptr;
    }
    // SDL counts subsystem starts, so an attempt that ends without a usable device gives its own
    // back.
    if (!s.device) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return s.device != nullptr;
}

void Haptics::CloseDevice() {
    HapticState& s = HapticData();
    if (!s.device) return;
    SDL_HapticClose(s.device);
    // With the pointer cleared, a second CloseDevice returns early and does not quit the subsystem
    // twice.
    s.device = nullptr;
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool Haptics::DeviceOpen() {
    return HapticData().device != nullptr;
}

const std::vector<HapticRequest>& Haptics::Requests() {
    return HapticData().requests;
}

void Haptics::ClearRequests() {
    HapticData().requests.clear();
}

void Haptics::Reset() {
    CloseDevice();
    ClearRequests();
}

}  // namespace engine
