/*
 * Both handlers forward to the TDDragDrop instance and do nothing without one: a press passes
 * ButtonID to start the drag, a release is queued there.
 */
#include "game/battle/tower_shop_button.h"

#include "game/battle/td_drag_drop.h"

namespace TD {

void TowerShopButton::Describe(engine::Fields<TowerShopButton>& f) {
    f.Field("ButtonID", &TowerShopButton::ButtonID);
}

void TowerShopButton::OnPointerDown(const engine::PointerEvent&) {
    if (TDDragDrop* drag = TDDragDrop::Instance()) drag->OnDragStart(ButtonID);
}

void TowerShopButton::OnPointerUp(const engine::PointerEvent&) {
    if (TDDragDrop* drag = TDDragDrop::Instance()) drag->QueuePointerUp();
}

}  // namespace TD
