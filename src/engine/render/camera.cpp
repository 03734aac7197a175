/*
 * Turns a camera's lens settings and transform into projection and view matrices, and maps points
 * between the world and screen pixels with them. Both mappings go through Projection and View, so
 * they agree with each other, and Projection takes its shape from Aspect. One shared list, filled
 * by OnEnable and emptied by OnDisable and the destructor, answers the lookups of enabled cameras.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/screen.h"

namespace engine {

void Camera::Describe(Fields<Camera>& f) {
    f.Field("Orthographic", &Camera::Orthographic);
    f.Field("OrthographicSize", &Camera::OrthographicSize);
    f.Field("FieldOfView", &Camera::FieldOfView);
    f.Field("NearClip", &Camera::NearClip);
    f.Field("FarClip", &Camera::FarClip);
    f.Field("BackgroundColor", &Camera::BackgroundColor);
    f.Field("OverInterface", &Camera::OverInterface);
    f.Field("ViewportRect", &Camera::ViewportRect);
    f.Field("Depth", &Camera::Depth);
}

// A rect 0.5 wide and 0.25 high on a 1600x900 screen gives 1.78 * 0.5 / 0.25, about 3.56. A screen
// or rect without height would divide by zero, so each has a fallback.
float Camera::Aspect() const {
    if (Screen::height() <= 0) return 1.0f;
    const float screen = float(Screen::width()) / float(Screen::height());
    if (!OverInterface || ViewportRect.w <= 0.0f) return screen;
    return screen * ViewportRect.z / ViewportRect.w;
}

std::vector<Camera*> Camera::OverInterfaceCameras() {
    std::vector<Camera*> out;
    for (Camera* c : EnabledCameras())
        if (c->OverInterface) out.push_back(c);
    return out;
}

glm::mat4 Camera::Projection() const {
    const float aspect = Aspect();
    if (Orthographic)
        return glm::ortho(-OrthographicSize * aspect, OrthographicSize * aspect, -OrthographicSize,
                          OrthographicSize, NearClip, FarClip);
    return glm::perspective(glm::radians(FieldOfView), aspect, NearClip, FarClip);
}

glm::mat4 Camera::View() const {
    // Cameras look down their +Z; GL looks down -Z, so mirror Z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(transform().LocalToWorld());
}

// The near test comes before the divide by clip.w, which under perspective is the depth and would
// be zero at the eye. Points off to the side or past the far plane still get coordinates.
std::optional<glm::vec2> Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 view = View() * glm::vec4(world, 1.0f);
    // In front of the near plane, whatever the projection (GL views look down -Z).
    if (-view.z < NearClip) return std::nullopt;
    const glm::vec4 clip = Projection() * view;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return glm::vec2((ndc.x + 1.0f) * 0.5f * float(Screen::width()),
                     (1.0f - ndc.y) * 0.5f * float(Screen::height()));
}

void Camera::ScreenPointToLine(glm::vec2 screen, glm::vec3& nearPoint, glm::vec3& farPoint) const {
    const float w = float(std::max(1, Screen::width())), h = float(std::max(1, Screen::height()));
    const glm::vec2 ndc{2.0f * screen.x / w - 1.0f, 1.0f - 2.0f * screen.y / h};
    // Undoes the whole projection: depth -1 is the near plane and 1 the far one, and dividing by w
    // afterwards removes the perspective scaling.
    const glm::mat4 inv = glm::inverse(Projection() * View());
    const glm::vec4 n = inv * glm::vec4(ndc, -1.0f, 1.0f), f = inv * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint = glm::vec3(n) / n.w;
    farPoint = glm::vec3(f) / f.w;
}

// With several tagged cameras the one enabled earliest wins; disabling and enabling a camera again
// moves it to the back.
Camera* Camera::Main() {
    for (Camera* c : EnabledCameras())
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

Camera::~Camera() {
    // Erasing a pointer that is no longer listed does nothing, so this is harmless after OnDisable
    // and leaves no dangling entry otherwise.
    std::erase(EnabledCameras(), this);
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

std::vector<Camera*>& Camera::EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace engine
