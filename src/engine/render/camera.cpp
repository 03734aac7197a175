/*
 * Works out a camera's projection and view matrices and keeps a list of the enabled cameras.
 * OnEnable appends a camera to one shared list and OnDisable takes it out, so Main and
 * OverInterfaceCameras search just those, in enabling order. Projection gets its width from
 * Aspect, which reads the screen size on each call, so a resize needs no update here.
 */
#include "engine/render/camera.h"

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

float Camera::Aspect() const {
    if (Screen::height() <= 0) return 1.0f;
    const float screen = float(Screen::width()) / float(Screen::height());
    if (!OverInterface || ViewportRect.w <= 0.0f) return screen;
    // On a 1600 x 800 screen a rectangle 0.5 wide and 0.25 high covers 800 x 200 pixels: 2 * 0.5 /
    // 0.25 = 4.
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

Camera* Camera::Main() {
    for (Camera* c : EnabledCameras())
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

Camera::~Camera() {
    // A camera destroyed while still listed would leave a dangling pointer; erasing one already
    // gone changes nothing.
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
