#include "game/core/game_types.h"

#include "engine/core/field_codecs.h"
#include "engine/core/type_registry.h"
#include "game/battle/battle_types.h"
#include "game/core/app_mgr.h"
#include "game/core/aspect_ratio_scaler.h"
#include "game/core/const.h"
#include "game/core/developer_tools.h"
#include "game/core/game_settings.h"
#include "game/core/gmgr.h"
#include "game/core/initial_script.h"
#include "game/core/resolution_script.h"
#include "game/core/save_load_mgr.h"
#include "game/core/screen_utils.h"
#include "game/core/scriptable_references.h"
#include "game/dialogs/dialog_types.h"
#include "game/economy/economy_types.h"
#include "game/player/camera_follow.h"
#include "game/player/controls.h"
#include "game/player/player_types.h"
#include "game/services/ad_manager.h"
#include "game/services/audio_manager.h"
#include "game/services/vibration_mgr.h"
#include "game/shared/shared_types.h"
#include "game/ui/game_ui_types.h"
#include "game/world/world_types.h"

// Creation order within a scene (lower first; unlisted components use 0):
//   -300  ResolutionScript, InitialScript   start-up decisions before anything else wakes
//   -290  DeveloperTools                     after the developer mode has been decided
//   -250  ScreenUtils                        view captured before any layout reads it
//   -200  Level                              GMgr uses Level::Instance() at its creation (world_types)
//   -100  GMgr                               first launch erases the store before others read it
//    -90  GameSettings, SaveLoadMgr, AppMgr,  singletons other components reach at creation
//         AdManager, DialogMgr, UIMgr, PlayerShopPreviewPlatform
//    -85  AudioManager                       reads GameSettings; others may play at creation
//    -80  Controls                           pointer flags set before any Update reads them
//   -260  GamePool, MenuPool                 copies exist before anything spawns
//      0  AspectRatioScaler, ScriptableReferences and the rest of the game
void RegisterGameTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.RegisterComponent<ResolutionScript>("ResolutionScript", -300);
    r.RegisterComponent<InitialScript>("InitialScript", -300);
    r.RegisterComponent<DeveloperTools>("DeveloperTools", -290);
    r.RegisterComponent<ScreenUtils>("ScreenUtils", -250);
    r.RegisterComponent<GMgr>("GMgr", -100);
    r.RegisterComponent<GameSettings>("GameSettings", -90);
    r.RegisterComponent<SaveLoadMgr>("SaveLoadMgr", -90);
    r.RegisterComponent<AppMgr>("AppMgr", -90);
    r.RegisterComponent<AdManager>("AdManager", -90);
    r.RegisterComponent<AudioManager>("AudioManager", -85);
    r.RegisterComponent<Controls>("Controls", -80);
    r.RegisterComponent<CameraFollow>("CameraFollow");
    r.RegisterComponent<VibrationMgr>("VibrationMgr");
    r.RegisterComponent<AspectRatioScaler>("AspectRatioScaler");
    r.RegisterComponent<ScriptableReferences>("ScriptableReferences");
    r.RegisterAsset<Tarvex::Constants::Const>("Const");
    RegisterSharedTypes();
    RegisterGameUiTypes();
    RegisterWorldTypes();
    RegisterEconomyTypes();
    RegisterPlayerTypes();
    RegisterBattleTypes();
    RegisterDialogTypes();
}
