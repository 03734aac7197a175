#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// What every pass of one frame shares: the camera and the light.
struct FrameView {
    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraRight{1, 0, 0};
    glm::vec3 cameraUp{0, 1, 0};
    glm::vec3 cameraPosition{0, 0, 0};
    glm::vec3 cameraForward{0, 0, 1};
    bool orthographic = false;
    glm::vec3 lightDirection{0, -1, 0};  // the way the light travels
    glm::vec3 lightColor{1, 1, 1};
    glm::vec3 ambient{0.4f, 0.4f, 0.4f};
};

}  // namespace engine
