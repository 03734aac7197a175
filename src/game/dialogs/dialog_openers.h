#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

class LevelCompletedDialog_Full;

// Who opens which dialog in play: a finished world ends in the level-completed dialog, a lost
// wave in the level-failed dialog, a lab upgrade in the new-weapon dialog; the heads-up helmet and gear
// buttons open the shop and the settings. A start that finds a reward still waiting, or chests left
// half open, shows them again. An attack on a rival's city that a world brought opens once the
// reward has closed, the next world is loaded and no dialog shows. It sits on the heads-up display.
class DialogOpeners final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<DialogOpeners>& f);
    // The constants asset must list a template for every dialog the game opens: without one, a
    // world's reward could never be shown nor paid.
    void CheckContent(engine::ContentCheck& check) const override;

    void OpenShop();
    void OpenSettings();
    void OpenLevelCompleted();
    void OpenLevelFailed();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OpenAttackWhenFree();
    engine::Routine AttackWhenFree();
    static bool FreeForAttack();

    engine::Subscription _worldAdvanced, _waveFailed, _settingsRequested, _upgradeOffered, _rewardClosing;
    engine::Ref<LevelCompletedDialog_Full> _reward;
    engine::RoutineHandle _attack;
};
