/*
 * Keeps a shared list of enabled cameras and picks the live one from it. OnEnable adds a camera
 * with a fresh stamp, OnDisable removes it, and Live scans the list by Priority, then stamp.
 */
#include "engine/render/virtual_camera.h"

#include <algorithm>

#include "engine/platform/screen.h"

#include "engine/core/runtime.h"

namespace engine {

namespace {
// Starts at 1 and only rises, so no two enablings tie.
uint64_t NextStamp() {
    static uint64_t stamp = 0;
    return ++stamp;
}
}  // namespace

void VirtualCamera::Describe(Fields<VirtualCamera>& f) {
    f.Field("Priority", &VirtualCamera::Priority);
    f.Field("FieldOfView", &VirtualCamera::FieldOfView);
    f.Field("OrthographicSize", &VirtualCamera::OrthographicSize);
    f.Field("OrthographicHalfWidth", &VirtualCamera::OrthographicHalfWidth);
}

// With a half width of 3 on a screen of aspect 0.5, the size must be at least 6, so 5 grows to 6.
// The floor of 1 pixel avoids dividing by zero.
float VirtualCamera::EffectiveOrthographicSize() const {
    const float aspect = float(std::max(Screen::width(), 1)) / float(std::max(Screen::height(), 1));
    return std::max(OrthographicSize, OrthographicHalfWidth / aspect);
}

void VirtualCamera::OnEnable() {
    enabledStamp_ = NextStamp();
    EnabledRigCameras().push_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase(EnabledRigCameras(), this);
}

// Erasing again is harmless, and no dangling pointer can stay for Live to read.
VirtualCamera::~VirtualCamera() {
    std::erase(EnabledRigCameras(), this);
}

std::vector<VirtualCamera*>& VirtualCamera::EnabledRigCameras() {
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}

VirtualCamera* VirtualCamera::Live() {
    if (!Runtime::Exists()) return nullptr;
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : EnabledRigCameras())
        if (!best || v->Priority > best->Priority ||
            (v->Priority == best->Priority && v->enabledStamp_ > best->enabledStamp_))
            best = v;
    return best;
}

}  // namespace engine
