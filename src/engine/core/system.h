#pragma once

namespace engine {

class Scene;

// An engine service that takes part in the frame (physics, tweens, audio, rendering).
class System {
public:
    virtual ~System() = default;
    virtual void FixedStep(float dt) {}
    virtual void BeforeStart() {}    // input sampling
    virtual void AfterRoutines() {}  // tweens
    virtual void AfterLateUpdate() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
    virtual void OnSceneUnloading(Scene& scene) {}
};

}  // namespace engine
