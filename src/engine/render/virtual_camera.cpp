#include "engine/render/virtual_camera.h"

#include "engine/core/runtime.h"

namespace engine {

namespace {
uint64_t NextStamp() {
    static uint64_t stamp = 0;
    return ++stamp;
}
}  // namespace

void VirtualCamera::Describe(Fields<VirtualCamera>& f) {
    f("Priority", &VirtualCamera::Priority)("FieldOfView", &VirtualCamera::FieldOfView)(
        "OrthographicSize", &VirtualCamera::OrthographicSize);
}

void VirtualCamera::OnEnable() {
    enabledStamp_ = NextStamp();
}

VirtualCamera* VirtualCamera::Live() {
    if (!Runtime::Exists()) return nullptr;
    Runtime& rt = Runtime::Current();
    VirtualCamera* best = nullptr;
    for (Scene* scene : {&rt.ActiveScene(), &rt.PersistentScene()})
        for (VirtualCamera* v : scene->FindObjectsOfType<VirtualCamera>()) {
            if (!v->IsActiveAndEnabled()) continue;
            if (!best || v->Priority > best->Priority ||
                (v->Priority == best->Priority && v->enabledStamp_ > best->enabledStamp_))
                best = v;
        }
    return best;
}

}  // namespace engine
