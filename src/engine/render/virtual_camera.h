#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"

namespace engine {

// A shot the main camera can take: its transform and lens. The enabled one with the highest
// Priority drives the main camera (ties go to the most recently enabled); CameraRig blends on a
// change of winner.
class VirtualCamera final : public Behaviour {
public:
    int Priority = 10;
    float FieldOfView = 60.0f;
    float OrthographicSize = 5.0f;
    // When above zero, an orthographic shot shows at least this far either side of its centre on
    // any screen shape: a taller phone sees more above and below, never less across.
    float OrthographicHalfWidth = 0.0f;

    static void Describe(Fields<VirtualCamera>& f);
    // OrthographicSize, grown so the shot keeps its half width on the current screen.
    float EffectiveOrthographicSize() const;
    uint64_t EnabledStamp() const { return enabledStamp_; }
    // The current winner of the active and persistent scenes, or null.
    static VirtualCamera* Live();

    ~VirtualCamera() override;

private:
    void OnEnable() override;
    void OnDisable() override;
    // Rig cameras between OnEnable and OnDisable, so Live() need not walk every object.
    static std::vector<VirtualCamera*>& EnabledRigCameras();
    uint64_t enabledStamp_ = 0;
};

}  // namespace engine
