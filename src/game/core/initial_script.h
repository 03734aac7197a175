#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

// The second start-up scene: applies the application settings, then moves on to the main scene.
class InitialScript final : public engine::Behaviour {
public:
    static constexpr const char* NEXT_SCENE_NAME = "Tarvex_MainScene";
    static constexpr float LOAD_DELAY = 0.2f;

private:
    void Awake() override;
    void Start() override;
    engine::Routine LoadNextScene();
};
