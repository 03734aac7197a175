/*
 * Turns a set of switches into systems added to a Runtime, in the order of the lines below
 * whatever subset is chosen. Content has no flag: a non-empty folder path switches it on.
 */
#include "engine/engine_systems.h"

#include "engine/audio/audio.h"
#include "engine/content/content.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform_system.h"
#include "engine/render/camera_rig.h"
#include "engine/render/renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"

namespace engine {

void EngineSystems::AddTo(Runtime& rt) const {
    if (platform) rt.AddSystem<PlatformSystem>();
    if (events) rt.AddSystem<EventSystem>();
    // The device flag counts only when audio is on, and audio without a device still adds the
    // system.
    if (audio) rt.AddSystem<Audio>(audioDir.empty() ? Audio::DefaultAssetDir() : audioDir, audioDevice);
    if (cameraRigs) rt.AddSystem<CameraRig>();
    if (renderer) rt.AddSystem<Renderer>();
    if (physics) rt.AddSystem<Physics>();
    if (tweens) rt.AddSystem<Tweens>();
    if (!content.empty()) rt.AddSystem<Content>(content);
}

}  // namespace engine
