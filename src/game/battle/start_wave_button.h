#pragma once

#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

namespace engine {
class GameObject;
}

namespace TD {

// The battle interface's start button: a tap starts the prepared wave through the world
// controller (Level::StartWaveClicked, which also tells those who wait for the battle to start).
// Its face shows only while a wave waits for its start, as the pad does on the field.
class StartWaveButton final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Face;

    static void Describe(engine::Fields<StartWaveButton>& f);

    void StartWave();

private:
    void OnEnable() override;
    void Update() override;
    void ShowFace();
};

}  // namespace TD
