#include "game/city/builder_platform_canvas.h"

#include "engine/render/camera.h"
#include "game/city/build_ground.h"
#include "game/city/city_builder.h"

void BuilderPlatformCanvas::Describe(engine::Fields<BuilderPlatformCanvas>& f) {
    f.Field("buildButton", &BuilderPlatformCanvas::buildButton);
    f.Field("bombButton", &BuilderPlatformCanvas::bombButton);
    f.Field("coinsButton", &BuilderPlatformCanvas::coinsButton);
    f.Op("OnBuildClicked", &BuilderPlatformCanvas::OnBuildClicked);
    f.Op("OnBombClicked", &BuilderPlatformCanvas::OnBombClicked);
    f.Op("OnCoinClicked", &BuilderPlatformCanvas::OnCoinClicked);
}

void BuilderPlatformCanvas::Awake() {
    ground = gameObject().GetComponentInParent<BuildGround>();
    dialog = gameObject().GetComponentInParent<CityBuilder>();
}

// Faces the way the builder's camera looks, so the buttons read square on screen.
void BuilderPlatformCanvas::Start() {
    const CityBuilder* builder = dialog.Get();
    const engine::Camera* cam = builder ? builder->cam.Get() : nullptr;
    if (!cam) return;
    const engine::Transform& view = cam->transform();
    transform().LookAt(transform().Position() + view.Forward(), view.Up());
}

void BuilderPlatformCanvas::OnBuildClicked() {
    CityBuilder* builder = dialog.Get();
    BuildGround* g = ground.Get();
    if (builder && g) builder->OnBuildSelectionButtonClicked(*g);
}

void BuilderPlatformCanvas::OnBombClicked() {
    CityBuilder* builder = dialog.Get();
    BuildGround* g = ground.Get();
    if (builder && g) builder->OnBombClicked(*g);
}

void BuilderPlatformCanvas::OnCoinClicked() {
    CityBuilder* builder = dialog.Get();
    BuildGround* g = ground.Get();
    if (builder && g) builder->OnGroundCoinsClicked(*g);
}

void BuilderPlatformCanvas::Show(const engine::Ref<engine::GameObject>& button, bool shown) {
    if (engine::GameObject* g = button.Get()) g->SetActive(shown);
}

bool BuilderPlatformCanvas::Shown(const engine::Ref<engine::GameObject>& button) {
    const engine::GameObject* g = button.Get();
    return g && g->ActiveSelf();
}
