#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"

// Who opens which dialog in play: a finished world ends in the level-completed dialog, a lost
// wave in the level-failed dialog, a lab upgrade in the new-weapon dialog; the heads-up helmet and gear
// buttons open the shop and the settings. It sits on the heads-up display.
class DialogOpeners final : public engine::Behaviour {
public:
    static constexpr int64_t kWorldCoinsBase = 150;
    static constexpr int64_t kWorldCoinsPerWorld = 50;

    static void Describe(engine::Fields<DialogOpeners>& f);
    // The constants asset must list a template for every dialog the game opens: without one, a
    // world's reward could never be shown nor paid.
    void CheckContent(engine::ContentCheck& check) const override;

    // Coins for finishing the world of this index (0 for the first).
    static int64_t WorldCoins(int32_t finishedWorldIndex) {
        return kWorldCoinsBase + kWorldCoinsPerWorld * int64_t(finishedWorldIndex);
    }

    void OpenShop();
    void OpenSettings();
    void OpenLevelCompleted();
    void OpenLevelFailed();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnAllWavesEnded();

    engine::Subscription allWavesEnded_, worldAdvanced_, waveFailed_, settingsRequested_, upgradeOffered_;
    bool rewardPending_ = false;
    int32_t finishedWorld_ = 0;
};
