#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The feedback patterns phones offer. Values are fixed: the game maps its own types onto them.
enum class HapticPreset : int {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

struct HapticRequest {
    enum class Kind { Preset, Transient };
    Kind kind = Kind::Preset;
    HapticPreset preset = HapticPreset::None;
    float intensity = 0;  // transient pulses, 0..1
    float sharpness = 0;  // transient pulses, 0..1
    uint64_t frame = 0;
};

// Haptic pulses. The latest requests are recorded (tests read them); when a device was opened the
// pulse is also played as a short rumble through SDL's haptic API.
class Haptics {
public:
    static void PlayPreset(HapticPreset preset);
    static void PlayTransient(float intensity, float sharpness);

    // Opens the first haptic device, if any; the program calls it for real (non-headless) runs.
    static bool OpenDevice();
    static void CloseDevice();
    static bool DeviceOpen();

    // At most this many of the latest requests are kept in Requests().
    static constexpr size_t kRequestsKept = 4096;
    // The latest requests, oldest first.
    static const std::vector<HapticRequest>& Requests();
    static void ClearRequests();
    static void Reset();  // closes the device and forgets the requests

    // How a pulse is rendered as a rumble: strength 0..1 and length in milliseconds.
    struct Rumble {
        float strength = 0;
        uint32_t milliseconds = 0;
    };
    static Rumble RumbleFor(HapticPreset preset);
    static Rumble RumbleFor(float intensity, float sharpness);
};

}  // namespace engine
