/*
 * Describes the key panel reference by name; KeyPanel, only forward-declared in the header, is
 * complete here.
 */
#include "game/ui/ui_mgr.h"

#include "game/ui/key_panel.h"

void UIMgr::Describe(engine::Fields<UIMgr>& f) {
    f.Field("duringBattleKeyPanel", &UIMgr::duringBattleKeyPanel);
}
