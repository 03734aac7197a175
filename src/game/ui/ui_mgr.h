#pragma once

#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "game/core/singleton_behaviour.h"

class KeyPanel;

// The heads-up display's reach for other parts: the key panel shown during battles, where key
// bubbles fly.
class UIMgr final : public SingletonBehaviour<UIMgr> {
public:
    engine::Ref<KeyPanel> duringBattleKeyPanel;

    static void Describe(engine::Fields<UIMgr>& f);
};
