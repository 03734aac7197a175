/*
 * Switches the whole panel object on or off and, both ways, makes it its parent's last child.
 */
#include "game/ui/purchase_in_progress_panel.h"

#include "engine/core/game_object.h"

namespace {
// Indices start at 0, so with five children the last place is 4; without a parent there is no
// order to change.
void ToFront(engine::Transform& t) {
    if (const engine::Transform* parent = t.Parent()) t.SetSiblingIndex(parent->ChildCount() - 1);
}
}  // namespace

void PurchaseInProgressPanel::Show() {
    gameObject().SetActive(true);
    ToFront(transform());
}

void PurchaseInProgressPanel::Hide() {
    gameObject().SetActive(false);
    ToFront(transform());
}
