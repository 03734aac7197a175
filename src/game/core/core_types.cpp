/*
 * Registers the core components and the constants asset under the names content knows them by, in
 * a single call. Most components also pass their number from ExecutionOrder, which settles when
 * they are created and stepped.
 */
#include "game/core/core_types.h"

#include "engine/core/field_codecs.h"
#include "engine/core/type_registry.h"
#include "game/core/app_mgr.h"
#include "game/core/aspect_ratio_scaler.h"
#include "game/core/const.h"
#include "game/core/developer_tools.h"
#include "game/core/execution_order.h"
#include "game/core/game_settings.h"
#include "game/core/initial_script.h"
#include "game/core/resolution_script.h"
#include "game/core/save_load_mgr.h"
#include "game/core/screen_utils.h"
#include "game/core/scriptable_references.h"

void RegisterCoreTypes() {
    auto& r = engine::TypeRegistry::Instance();
    // This and InitialScript share -300, so hierarchy order decides between them; DeveloperTools
    // at -290 comes after both.
    r.RegisterComponent<ResolutionScript>("ResolutionScript", ExecutionOrder::ResolutionScript);
    r.RegisterComponent<InitialScript>("InitialScript", ExecutionOrder::InitialScript);
    r.RegisterComponent<DeveloperTools>("DeveloperTools", ExecutionOrder::DeveloperTools);
    r.RegisterComponent<ScreenUtils>("ScreenUtils", ExecutionOrder::ScreenUtils);
    r.RegisterComponent<GameSettings>("GameSettings", ExecutionOrder::GameSettings);
    r.RegisterComponent<SaveLoadMgr>("SaveLoadMgr", ExecutionOrder::SaveLoadMgr);
    r.RegisterComponent<AppMgr>("AppMgr", ExecutionOrder::AppMgr);
    // No order is passed for this type and the next, so they use Default, which is 0.
    r.RegisterComponent<AspectRatioScaler>("AspectRatioScaler");
    r.RegisterComponent<ScriptableReferences>("ScriptableReferences");
    r.RegisterAsset<Tarvex::Constants::Const>("Const");
}
