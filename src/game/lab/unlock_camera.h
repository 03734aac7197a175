#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "game/core/singleton_behaviour.h"
#include "game/lab/lab_events.h"

namespace engine {
class VirtualCamera;
}

class Unlockable;

// The fly-over that reveals a stage the lab opened: the camera rig switches to this shot over
// the stage, the stage grows into view, the rig returns to the player, who stands still meanwhile.
// The shot frames what the stage reveals (its sites with their labels, what grows in) inside the
// largest part of the screen the heads-up display leaves clear, zooming out when it must.
class UnlockCamera final : public SingletonBehaviour<UnlockCamera> {
public:
    static constexpr int SHOW_PRIORITY = 100;
    static constexpr int IDLE_PRIORITY = 0;
    static constexpr float TRAVEL_SECONDS = 2.0f;
    static constexpr float SHOW_SECONDS = 1.0f;
    static constexpr float RETURN_SECONDS = 2.0f;

    static inline engine::Event<>& AnimationEndedEvent = LabEvents::AnimationEndedEvent;

    glm::vec3 CameraOffset{0.0f, 17.0f, -13.0f};
    // Kept clear inside the free part of the screen, as a share of the screen's width.
    float ScreenMargin = 0.04f;

    static void Describe(engine::Fields<UnlockCamera>& f);

    void Show(Unlockable& unlockable);
    bool IsShowing() const { return _showing; }
    // The world points a reveal of the stage must show: the corners of every active mesh and
    // interface rectangle of its sites and of the part that grows in.
    static std::vector<glm::vec3> RevealPoints(const Unlockable& stage);

private:
    void SingletonAwake() override;
    void OnDisable() override;

    engine::Routine Reveal(engine::Ref<Unlockable> stage);
    void Frame(const Unlockable& stage);
    void SetPriority(int priority);
    static void HoldPlayer(bool hold);
    void Finish();

    engine::VirtualCamera* _unlockCamera = nullptr;
    // The content's size: the closest a reveal comes.
    float _closestSize = 0.0f;
    bool _showing = false;
    engine::RoutineHandle _reveal;
};
