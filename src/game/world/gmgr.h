#pragma once

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/virtual_camera.h"
#include "game/core/singleton_behaviour.h"

// The game manager of the main scene: first-launch set-up, the developer time-scale key and the
// world-loading routine. Relies on Level having been created first (core/execution_order.h).
class GMgr final : public SingletonBehaviour<GMgr> {
public:
    static constexpr float FAST_TIME_SCALE = 5.0f;

    engine::Ref<engine::Camera> MainCamera;
    // The battlefield shot; the battle area raises its priority while the player is inside.
    engine::Ref<engine::VirtualCamera> BattleCamera;

    static void Describe(engine::Fields<GMgr>& f);

    // Covers the screen, raises the world events and uncovers it again.
    void LoadLevel();

private:
    void SingletonAwake() override;
    void Update() override;

    static bool IsFirstLaunch();
    void RunFirstLaunch();
    static void EnsureFirstHelmet();
    engine::Routine LoadLevelRoutine();
    void ShowScreenLoadTransition();
    void HideScreenLoadTransition();
};
