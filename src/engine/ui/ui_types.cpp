/*
 * Ties interface component classes to the names the type registry knows them by, all in one call
 * on the shared registry instance. It has to run before anything looks these components up by
 * name.
 */
#include "engine/ui/ui_types.h"

#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/particle_image.h"
#include "engine/ui/pointer_trigger.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/world_label_cover.h"

namespace engine {

void RegisterUiTypes() {
    auto& r = TypeRegistry::Instance();
    // Rects first so a canvas or a control waking on the same object finds its layout ready.
    r.RegisterComponent<RectTransform>("RectTransform", -900);
    // At -890 the canvas follows the rects at -900 and can rely on them; moving it below that
    // number would undo the order.
    r.RegisterComponent<Canvas>("Canvas", -890);
    // From here on no order is given, so the registry's default applies.
    r.RegisterComponent<CanvasGroup>("CanvasGroup");
    r.RegisterComponent<Image>("Image");
    r.RegisterComponent<ParticleImage>("ParticleImage");
    r.RegisterComponent<Button>("Button");
    r.RegisterComponent<Toggle>("Toggle");
    r.RegisterComponent<Slider>("Slider");
    r.RegisterComponent<PointerTrigger>("PointerTrigger");
    r.RegisterComponent<ScrollView>("ScrollView");
    r.RegisterComponent<Joystick>("Joystick");
    r.RegisterComponent<WorldLabelCover>("WorldLabelCover");
}

}  // namespace engine
