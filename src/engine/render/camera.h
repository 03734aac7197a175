#pragma once

#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"

namespace engine {

// A view into the world. The headless build keeps the data; the renderer draws through it.
class Camera final : public Behaviour {
public:
    bool Orthographic = false;
    float OrthographicSize = 5.0f;  // half the visible height in world units
    float FieldOfView = 60.0f;      // vertical, degrees
    float NearClip = 0.3f;
    float FarClip = 1000.0f;
    glm::vec4 BackgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float Depth = 0;
    // Drawn after the interface into this part of the screen (x, y from the top-left, width,
    // height, all fractions of the screen): a preview window inside a dialog. Such a camera is
    // never the viewing camera of the world.
    bool OverInterface = false;
    glm::vec4 ViewportRect{0.0f, 0.0f, 1.0f, 1.0f};

    static void Describe(Fields<Camera>& f);

    // Width over height of the screen it draws to.
    float Aspect() const;
    glm::mat4 Projection() const;
    glm::mat4 View() const;
    // A world point in screen pixels, (0, 0) top-left; nothing for a point behind the near plane.
    std::optional<glm::vec2> WorldToScreenPoint(const glm::vec3& world) const;
    // The points on the near and far planes that a screen pixel (y down) covers.
    void ScreenPointToLine(glm::vec2 screen, glm::vec3& nearPoint, glm::vec3& farPoint) const;
    // The enabled camera tagged "MainCamera", else none.
    static Camera* Main();
    // Enabled cameras that draw over the interface, in the order they were enabled.
    static std::vector<Camera*> OverInterfaceCameras();

    ~Camera() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Cameras between OnEnable and OnDisable, in that order; world-space canvases ask for the
    // main camera per point, so it must not cost a walk over every object.
    static std::vector<Camera*>& EnabledCameras();
};

}  // namespace engine
