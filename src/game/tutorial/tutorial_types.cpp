/*
 * Makes the tutorial's components known to the type registry, each under a text name equal to its
 * class name.
 */
#include "game/tutorial/tutorial_types.h"

#include "engine/core/type_registry.h"
#include "game/core/execution_order.h"
#include "game/tutorial/hand_mover.h"
#include "game/tutorial/level_tutorial_hand.h"
#include "game/tutorial/next_step_hint.h"
#include "game/tutorial/tutorial.h"
#include "game/tutorial/tutorial_hand.h"
#include "game/tutorial/tutorial_placing.h"

void RegisterTutorialTypes() {
    auto& r = engine::TypeRegistry::Instance();
    // Only Tutorial passes an execution order of its own; the components below take the default of
    // RegisterComponent.
    r.RegisterComponent<Tutorial>("Tutorial", ExecutionOrder::Tutorial);
    r.RegisterComponent<TutorialHand>("TutorialHand");
    r.RegisterComponent<LevelTutorialHand>("LevelTutorialHand");
    r.RegisterComponent<HandMover>("HandMover");
    r.RegisterComponent<TutorialPlacing>("TutorialPlacing");
    r.RegisterComponent<NextStepHint>("NextStepHint");
}
