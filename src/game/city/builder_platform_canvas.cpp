/*
 * Turns taps on the buttons over a ground into events that carry that ground. Awake finds the
 * ground among the parents, and the three click operations share Raise, which passes it to the
 * listeners by reference. Showing and hiding is static and works on whichever button reference it
 * is given.
 */
#include "game/city/builder_platform_canvas.h"

#include "engine/render/camera.h"
#include "game/city/build_ground.h"

void BuilderPlatformCanvas::Describe(engine::Fields<BuilderPlatformCanvas>& f) {
    f.Field("buildButton", &BuilderPlatformCanvas::buildButton);
    f.Field("bombButton", &BuilderPlatformCanvas::bombButton);
    f.Field("coinsButton", &BuilderPlatformCanvas::coinsButton);
    f.Op("OnBuildClicked", &BuilderPlatformCanvas::OnBuildClicked);
    f.Op("OnBombClicked", &BuilderPlatformCanvas::OnBombClicked);
    f.Op("OnCoinClicked", &BuilderPlatformCanvas::OnCoinClicked);
    f.Event("BuildClicked", &BuilderPlatformCanvas::BuildClicked);
    f.Event("BombClicked", &BuilderPlatformCanvas::BombClicked);
    f.Event("CoinsClicked", &BuilderPlatformCanvas::CoinsClicked);
}

void BuilderPlatformCanvas::Awake() {
    ground = gameObject().GetComponentInParent<BuildGround>();
}

// Faces the way the camera looks (the builder's, the main camera while the city is shown), so
// the buttons read square on screen.
void BuilderPlatformCanvas::Start() {
    const engine::Camera* cam = engine::Camera::Main();
    if (!cam) return;
    const engine::Transform& view = cam->transform();
    // Aims at a point straight ahead along the view, not at the camera, so canvases off to the
    // side are not tilted: with forward (0, 0, 1), one at (5, 0, 0) looks at (5, 0, 1). This is
    // done once, so later camera turns are not followed.
    transform().LookAt(transform().Position() + view.Forward(), view.Up());
}

void BuilderPlatformCanvas::OnBuildClicked() {
    Raise(BuildClicked);
}

void BuilderPlatformCanvas::OnBombClicked() {
    Raise(BombClicked);
}

void BuilderPlatformCanvas::OnCoinClicked() {
    Raise(CoinsClicked);
}

void BuilderPlatformCanvas::Raise(engine::Event<BuildGround&>& clicked) {
    // With no ground found above the canvas, a tap raises nothing.
    if (BuildGround* g = ground.Get()) clicked.Raise(*g);
}

void BuilderPlatformCanvas::Show(const engine::Ref<engine::GameObject>& button, bool shown) {
    if (engine::GameObject* g = button.Get()) g->SetActive(shown);
}

bool BuilderPlatformCanvas::Shown(const engine::Ref<engine::GameObject>& button) {
    const engine::GameObject* g = button.Get();
    // A missing button counts as hidden.
    return g && g->ActiveSelf();
}
