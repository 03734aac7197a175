/*
 * Passes a tap on to the level and keeps the face in step with the arena. The state is read afresh
 * on enabling, each frame and after a start, so none is stored here.
 */
#include "game/battle/start_wave_button.h"

#include "engine/core/game_object.h"
#include "game/battle/tower_defense.h"
#include "game/world/level.h"

namespace TD {

void StartWaveButton::Describe(engine::Fields<StartWaveButton>& f) {
    f.Field("Face", &StartWaveButton::Face);
    f.Op("StartWave", &StartWaveButton::StartWave);
}

void StartWaveButton::StartWave() {
    const TowerDefense* arena = TowerDefense::Current();
    if (!arena || !arena->WavePrepared()) return;
    if (Level* level = Level::Instance()) level->StartWaveClicked();
    ShowFace();
}

void StartWaveButton::OnEnable() {
    ShowFace();
}

void StartWaveButton::Update() {
    ShowFace();
}

void StartWaveButton::ShowFace() {
    engine::GameObject* face = Face.Get();
    if (!face) return;
    const TowerDefense* arena = TowerDefense::Current();
    const bool prepared = arena && arena->WavePrepared();
    // Touches the object only on a change, since this runs every frame.
    if (face->ActiveSelf() != prepared) face->SetActive(prepared);
}

}  // namespace TD
