#include "engine/render/camera_rig.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace engine {

CameraRig::Pose CameraRig::PoseOf(const Camera& c) {
    return {c.transform().Position(), c.transform().Rotation(), c.FieldOfView, c.OrthographicSize};
}

CameraRig::Pose CameraRig::PoseOf(const VirtualCamera& v) {
    return {v.transform().Position(), v.transform().Rotation(), v.FieldOfView, v.EffectiveOrthographicSize()};
}

void CameraRig::Apply(Camera& c, const Pose& p) {
    c.transform().SetPosition(p.position);
    c.transform().SetRotation(p.rotation);
    c.FieldOfView = p.fieldOfView;
    c.OrthographicSize = p.orthographicSize;
}

void CameraRig::AfterLateUpdate() {
    Camera* camera = Camera::Main();
    VirtualCamera* live = VirtualCamera::Live();
    if (!camera || !live) {
        hadLive_ = live != nullptr;
        live_.Reset();
        blendLeft_ = 0;
        return;
    }
    if (live != live_.Get()) {
        // The first shot of a scene is a cut; later changes of winner blend from where we are.
        blendLeft_ = hadLive_ ? BlendSeconds : 0;
        from_ = PoseOf(*camera);
        live_ = live;
    }
    hadLive_ = true;
    const Pose target = PoseOf(*live);
    if (blendLeft_ <= 0) {
        Apply(*camera, target);
        return;
    }
    blendLeft_ -= Time::unscaledDeltaTime();
    // Sums of frame times land a hair off the blend length; do not leave a blend hanging on that.
    if (blendLeft_ < 1e-4f) blendLeft_ = 0;
    const float t = glm::smoothstep(0.0f, 1.0f, 1.0f - blendLeft_ / BlendSeconds);
    Apply(*camera,
          {glm::mix(from_.position, target.position, t), glm::slerp(from_.rotation, target.rotation, t),
           glm::mix(from_.fieldOfView, target.fieldOfView, t),
           glm::mix(from_.orthographicSize, target.orthographicSize, t)});
}

}  // namespace engine
