/*
 * Hands the interface components to the engine's shared type registry, each under a text name
 * spelled like its class. Two of them also pass a place in the execution order, while the rest
 * leave that argument out. Nothing is created here, so the function has to run before anything
 * looks these types up in the registry.
 */
#include "game/ui/game_ui_types.h"

#include "engine/core/type_registry.h"
#include "game/core/execution_order.h"
#include "game/ui/button_base.h"
#include "game/ui/button_base_event_trigger.h"
#include "game/ui/button_move_animation.h"
#include "game/ui/color_button.h"
#include "game/ui/controls.h"
#include "game/ui/currency_main_panel.h"
#include "game/ui/dialog_shower.h"
#include "game/ui/disable_colliders.h"
#include "game/ui/disabled_button_shake.h"
#include "game/ui/floating_warp_animation.h"
#include "game/ui/glow_rotator.h"
#include "game/ui/key_panel.h"
#include "game/ui/mask_button_glow.h"
#include "game/ui/purchase_in_progress_panel.h"
#include "game/ui/scale_shake_animation.h"
#include "game/ui/screen_load_transition.h"
#include "game/ui/screen_text_animation.h"
#include "game/ui/ui_coins_animation.h"
#include "game/ui/ui_dialog.h"
#include "game/ui/ui_mgr.h"
#include "game/ui/video_animation_panel.h"

void RegisterGameUiTypes() {
    auto& r = engine::TypeRegistry::Instance();
    // An explicit order fixes where this component stands relative to others; its value lives with
    // the other orders in ExecutionOrder, so change it there.
    r.RegisterComponent<Controls>("Controls", ExecutionOrder::Controls);
    r.RegisterComponent<ButtonBaseEventTrigger>("ButtonBaseEventTrigger",
                                                ExecutionOrder::ButtonBaseEventTrigger);
    // From here on no order is given, so these components should not count on running before or
    // after one another.
    r.RegisterComponent<ButtonBase>("ButtonBase");
    r.RegisterComponent<ScreenLoadTransition>("ScreenLoadTransition");
    // The string is independent of the template argument: renaming a class leaves its registered
    // name as it was until the text is changed too.
    r.RegisterComponent<UIMgr>("UIMgr");
    r.RegisterComponent<KeyPanel>("KeyPanel");
    r.RegisterComponent<ScreenTextAnimation>("ScreenTextAnimation");
    r.RegisterComponent<UICoinsAnimation>("UICoinsAnimation");
    r.RegisterComponent<CurrencyMainPanel>("CurrencyMainPanel");
    r.RegisterComponent<UIDialog>("UIDialog");
    r.RegisterComponent<DialogShower>("DialogShower");
    r.RegisterComponent<ButtonMoveAnimation>("ButtonMoveAnimation");
    r.RegisterComponent<ColorButton>("ColorButton");
    r.RegisterComponent<MaskButtonGlow>("MaskButtonGlow");
    r.RegisterComponent<DisabledButtonShake>("DisabledButtonShake");
    r.RegisterComponent<GlowRotator>("GlowRotator");
    r.RegisterComponent<ScaleShakeAnimation>("ScaleShakeAnimation");
    r.RegisterComponent<FloatingWarpAnimation>("FloatingWarpAnimation");
    r.RegisterComponent<DisableColliders>("DisableColliders");
    r.RegisterComponent<VideoAnimationPanel>("VideoAnimationPanel");
    r.RegisterComponent<PurchaseInProgressPanel>("PurchaseInProgressPanel");
}
