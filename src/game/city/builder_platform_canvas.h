#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

class BuildGround;
class CityBuilder;

// The buttons that float over a ground: the hammer that starts a building, the bomb of attack
// mode and the ground's coins. Each tap is handed to the controller with this ground.
class BuilderPlatformCanvas final : public engine::Behaviour {
public:
    engine::Ref<CityBuilder> dialog;
    engine::Ref<BuildGround> ground;
    engine::Ref<engine::GameObject> buildButton;
    engine::Ref<engine::GameObject> bombButton;
    engine::Ref<engine::GameObject> coinsButton;

    static void Describe(engine::Fields<BuilderPlatformCanvas>& f);

    void OnBuildClicked();
    void OnBombClicked();
    void OnCoinClicked();

    // Shows or hides one of the three buttons (absent ones are skipped).
    static void Show(const engine::Ref<engine::GameObject>& button, bool shown);
    static bool Shown(const engine::Ref<engine::GameObject>& button);

protected:
    void Awake() override;
    void Start() override;
};
