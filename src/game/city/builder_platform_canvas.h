#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

class BuildGround;

// The buttons that float over a ground: the hammer that starts a building, the bomb of attack
// mode and the ground's coins. Each tap is raised with this ground for the controller to hear.
class BuilderPlatformCanvas final : public engine::Behaviour {
public:
    engine::Ref<BuildGround> ground;
    engine::Ref<engine::GameObject> buildButton;
    engine::Ref<engine::GameObject> bombButton;
    engine::Ref<engine::GameObject> coinsButton;

    engine::Event<BuildGround&> BuildClicked;
    engine::Event<BuildGround&> BombClicked;
    engine::Event<BuildGround&> CoinsClicked;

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

private:
    void Raise(engine::Event<BuildGround&>& clicked);
};
