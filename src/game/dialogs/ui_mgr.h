#pragma once

#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "game/core/singleton_behaviour.h"
#include "game/ui/key_panel.h"

// Holds the key panel of the battle, where collected keys fly to.
class UIMgr final : public SingletonBehaviour<UIMgr> {
public:
    engine::Ref<KeyPanel> duringBattleKeyPanel;

    static void Describe(engine::Fields<UIMgr>& f) {
        f.Field("duringBattleKeyPanel", &UIMgr::duringBattleKeyPanel);
    }
};
