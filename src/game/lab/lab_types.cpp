/*
 * Registers the lab's four component classes by name; LabStages and Lab also pass an execution
 * order, while Unlockable and UnlockCamera leave that argument out.
 */
#include "game/lab/lab_types.h"

#include "engine/core/type_registry.h"
#include "game/core/execution_order.h"
#include "game/lab/lab.h"
#include "game/lab/lab_stages.h"
#include "game/lab/unlock_camera.h"
#include "game/lab/unlockable.h"

void RegisterLabTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.RegisterComponent<LabStages>("LabStages", ExecutionOrder::LabStages);
    r.RegisterComponent<Lab>("Lab", ExecutionOrder::Lab);
    r.RegisterComponent<Unlockable>("Unlockable");
    r.RegisterComponent<UnlockCamera>("UnlockCamera");
}
