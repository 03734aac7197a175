/*
 * Shows a dialog when the player's collider enters this object's trigger and closes it through
 * OnExitClicked on leaving. Other colliders are ignored, as is an unset Dialog.
 */
#include "game/ui/dialog_shower.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

void DialogShower::Describe(engine::Fields<DialogShower>& f) {
    f.Field("Dialog", &DialogShower::Dialog);
}

// Looks at the collider's own object, not its parents, and skips components already being
// destroyed.
bool DialogShower::IsPlayer(const engine::Collider& other) {
    // By registered name: the character arrives with the gathering work, after this panel.
    for (const auto& c : other.gameObject().Components())
        if (c->TypeName() == "PlayerController" && !c->IsDestroying()) return true;
    return false;
}

void DialogShower::OnTriggerEnter(engine::Collider& other) {
    if (UIDialog* dialog = Dialog.Get(); dialog && IsPlayer(other)) dialog->Show();
}

void DialogShower::OnTriggerExit(engine::Collider& other) {
    if (UIDialog* dialog = Dialog.Get(); dialog && IsPlayer(other)) dialog->OnExitClicked();
}
