#pragma once

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

// A pointing hand on the interface that shows a drag: from a button (FirstWaypoint, on a screen
// canvas) to the spot of the world the main camera shows at SecondWaypoint, over and over.
class TutorialHand final : public engine::Behaviour {
public:
    static constexpr float START_DELAY = 0.1f;
    static constexpr float MOVE_TIME = 1.5f;

    engine::Ref<engine::Transform> FirstWaypoint;
    engine::Ref<engine::Transform> SecondWaypoint;

    static void Describe(engine::Fields<TutorialHand>& f);

    // Starts the drag from the button again.
    void Initialize();
    // Where the hand ends: the screen pixel (y up, as screen canvases place their children) at
    // which the main camera sees SecondWaypoint; the hand's own place when there is none.
    glm::vec3 Target() const;

private:
    void OnDisable() override;
    engine::Routine Point();

    engine::RoutineHandle _pointing;
};
