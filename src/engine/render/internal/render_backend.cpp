/*
 * Composes a frame: the world through one viewing camera, then the 2D overlay, then each
 * over-interface camera in its own rectangle, and finally the copy to the window. The main view
 * and those rectangles share one world-drawing path, which refills the same batcher and effects
 * pass for each camera. GL state carries over between steps, so each one switches off the depth,
 * culling or scissor state that would disturb the next.
 */
#include "engine/render/internal/render_backend.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/draw_2d.h"
#include "engine/render/frame_view.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"

namespace engine {

RenderBackend::RenderBackend() = default;

// Returns null without a runtime or a usable camera. In the fallback the highest Depth wins and
// ties keep the first found, with the active scene searched first.
const Camera* RenderBackend::ViewingCamera() {
    if (!Runtime::Exists()) return nullptr;
    if (const Camera* main = Camera::Main()) return main;
    // Start-up scenes have an untagged camera; draw through the frontmost one.
    const Camera* best = nullptr;
    Runtime& rt = Runtime::Current();
    for (Scene* scene : {&rt.ActiveScene(), &rt.PersistentScene()})
        for (const Camera* c : scene->FindObjectsOfType<Camera>())
            if (c->IsActiveAndEnabled() && !c->OverInterface && (!best || c->Depth > best->Depth)) best = c;
    return best;
}

FrameView RenderBackend::ViewOf(const Camera& camera) {
    FrameView v;
    v.viewProjection = camera.Projection() * camera.View();
    v.cameraRight = camera.transform().Right();
    v.cameraUp = camera.transform().Up();
    v.cameraPosition = camera.transform().Position();
    v.cameraForward = camera.transform().Forward();
    v.orthographic = camera.Orthographic;
    if (const Light* light = Light::Main()) {
        v.lightDirection = light->Direction();
        v.lightColor = glm::vec3(light->Color) * light->Intensity;
    } else {
        // With no light the colour is black, leaving ambient as the only light term.
        v.lightColor = glm::vec3(0);
    }
    const RenderSettings* settings = RenderSettings::Current();
    v.ambient = settings ? glm::vec3(settings->AmbientColor) : glm::vec3(0.45f, 0.48f, 0.55f);
    return v;
}

int RenderBackend::DrawWorld(const Camera& camera) {
    Runtime& rt = Runtime::Current();
    // A frame may come through here once per camera, so the previous camera's collected data has
    // to go first.
    batcher_.Clear();
    effects_.Clear();
    const FrameView view = ViewOf(camera);
    CullView cull;
    cull.viewProjection = view.viewProjection;
    // For a perspective projection this is the size in pixels of one unit at distance one: a 90
    // degree vertical field gives 1 * 0.5 * 1080 = 540 at a height of 1080.
    cull.focalPixels = camera.Projection()[1][1] * 0.5f * float(Screen::height());
    for (const Scene* scene : {&rt.ActiveScene(), &rt.PersistentScene()}) {
        batcher_.Collect(*scene, &cull);
        effects_.Collect(*scene);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    // The view mirrors Z (cameras look down +Z), which flips the on-screen winding of front faces.
    glFrontFace(GL_CW);
    return meshes_.Draw(batcher_.Batches(), view) + effects_.Draw(view);
}

int RenderBackend::DrawOverInterface(const Camera& camera, glm::ivec2 size) {
    // The rectangle holds fractions measured from the top left. For a 1000x800 target, (0.5, 0.25,
    // 0.25, 0.5) gives x 500, w 250, h 400 and y = 800 - 200 - 400 = 200.
    const glm::vec4 r = camera.ViewportRect;
    const int x = int(r.x * float(size.x)), w = int(r.z * float(size.x));
    const int h = int(r.w * float(size.y)),
              y = size.y - int(r.y * float(size.y)) - h;  // GL counts from below
    if (w <= 0 || h <= 0) return 0;
    glViewport(x, y, w, h);
    // The viewport does not limit glClear; the scissor keeps the clears below inside the
    // rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    // Background alpha acts as a switch: at zero the interface stays visible behind. Depth is
    // cleared either way, so earlier depth values cannot hide this camera's objects.
    if (camera.BackgroundColor.a > 0.0f) {
        glClearColor(camera.BackgroundColor.r, camera.BackgroundColor.g, camera.BackgroundColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    const int calls = DrawWorld(camera);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glViewport(0, 0, size.x, size.y);
    return calls;
}

int RenderBackend::DrawFrame(glm::ivec2 size, const DrawList2D& overlay) {
    target_.Bind(size);
    const Camera* camera = ViewingCamera();
    const glm::vec4 background = camera ? camera->BackgroundColor : glm::vec4(0, 0, 0, 1);
    glClearColor(background.r, background.g, background.b, 1.0f);
    // glClear leaves depth untouched while depth writes are off, so they are enabled first.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    int calls = camera ? DrawWorld(*camera) : 0;
    // Overlay quads all sit at one depth and must cover the world whatever it wrote there.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    calls += overlay_.Draw(overlay, glm::vec2(Screen::width(), Screen::height()), size);
    for (const Camera* window : Camera::OverInterfaceCameras()) calls += DrawOverInterface(*window, size);
    target_.CopyToWindow();
    return calls;
}

}  // namespace engine
