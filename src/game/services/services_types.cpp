/*
 * Registers the service components by name. AudioManager and AdManager also pass an explicit
 * execution order, while VibrationMgr leaves it to the registry's default.
 */
#include "game/services/services_types.h"

#include "engine/core/type_registry.h"
#include "game/core/execution_order.h"
#include "game/services/ad_manager.h"
#include "game/services/audio_manager.h"
#include "game/services/vibration_mgr.h"

void RegisterServicesTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.RegisterComponent<AudioManager>("AudioManager", ExecutionOrder::AudioManager);
    r.RegisterComponent<VibrationMgr>("VibrationMgr");
    r.RegisterComponent<AdManager>("AdManager", ExecutionOrder::AdManager);
}
