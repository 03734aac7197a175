#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/instance_batcher.h"
#include "engine/render/internal/effects_pass.h"
#include "engine/render/internal/frame_target.h"
#include "engine/render/internal/mesh_pass.h"
#include "engine/render/internal/overlay_pass.h"

namespace engine {

class Camera;
struct DrawList2D;
struct FrameView;

// The GL side of the renderer: gathers the scenes, runs the passes in order (meshes, effects,
// interface) into the frame target and shows it.
class RenderBackend {
public:
    RenderBackend();

    // Returns the number of draw calls made.
    int DrawFrame(glm::ivec2 size, const DrawList2D& overlay);
    std::vector<uint8_t> ReadPixels(glm::ivec2& size) const { return target_.ReadPixels(size); }

private:
    static const Camera* ViewingCamera();
    static FrameView ViewOf(const Camera& camera);
    int DrawWorld(const Camera& camera);
    // A camera drawn over the interface into its viewport rectangle.
    int DrawOverInterface(const Camera& camera, glm::ivec2 size);

    FrameTarget target_;
    MeshPass meshes_;
    EffectsPass effects_;
    OverlayPass overlay_;
    InstanceBatcher batcher_;
};

}  // namespace engine
