/*
 * Adds Lab and KeyBubble to the type registry under those names; only Lab passes an execution
 * order.
 */
#include "game/lab/lab_types.h"

#include "engine/core/type_registry.h"
#include "game/core/execution_order.h"
#include "game/lab/key_bubble.h"
#include "game/lab/lab.h"

void RegisterLabTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.RegisterComponent<Lab>("Lab", ExecutionOrder::Lab);
    r.RegisterComponent<KeyBubble>("KeyBubble");
}
