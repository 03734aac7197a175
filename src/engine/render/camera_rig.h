#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/render/virtual_camera.h"

namespace engine {

class Camera;

// Puts the main camera where the live virtual camera is, after LateUpdate, headless or not. A new
// winner is reached over BlendSeconds of unscaled time, eased in and out.
class CameraRig final : public System {
public:
    float BlendSeconds = 0.3f;

    void AfterLateUpdate() override;
    bool Blending() const { return blendLeft_ > 0; }
    VirtualCamera* LiveCamera() const { return live_.Get(); }

private:
    struct Pose {
        glm::vec3 position{0};
        glm::quat rotation{1, 0, 0, 0};
        float fieldOfView = 60;
        float orthographicSize = 5;
    };
    static Pose PoseOf(const Camera& c);
    static Pose PoseOf(const VirtualCamera& v);
    static void Apply(Camera& c, const Pose& p);

    Ref<VirtualCamera> live_;
    Pose from_;
    float blendLeft_ = 0;
    bool hadLive_ = false;
};

}  // namespace engine
