#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "game/core/singleton_behaviour.h"
#include "game/core/unlock_progress.h"

class Deliverable;
class Unlockable;

// The stages the lab opens, in unlock order, and how many of them are open: the lab's progress,
// saved under its own key. It sits on the world, always awake, so the open stages show at every
// start before the lab's building stands; the lab is the only one that opens the next.
class LabStages final : public SingletonBehaviour<LabStages>, public UnlockProgress {
public:
    static constexpr const char* UNLOCK_INDEX_KEY = "LabUnlockIndex";

    // The first UnlockIndex() of them are open.
    std::vector<engine::Ref<Unlockable>> Unlockables;
    // The site that builds the lab: a lab with every stage open has nothing to sell, so in the
    // worlds after that this site is not offered.
    engine::Ref<Deliverable> LabSite;

    static void Describe(engine::Fields<LabStages>& f);

    int UnlockIndex() const { return _unlockIndex; }
    int StageCount() const { return int(Unlockables.size()); }
    // The stage at an index, or nullptr when the list has no object there.
    Unlockable* StageAt(int index) const;
    // Counts one more stage open and saves the count; the lab groups the write with its own.
    // Returns the new count.
    int OpenNext();
    // With every stage open, switches off the lab's site unless the lab stands built; at the
    // move to the next world (resetting) the site is about to start over unless it keeps its state.
    void OfferLabSite(bool resetting);

private:
    void SingletonAwake() override;
    // After the sites have read their costs.
    void Start() override;
    void OnDestroy() override;

    int OpenStages() const override { return _unlockIndex; }
    void Load();
    void RestoreStages();
    void UpgradePlayerByOpenStages();

    int _unlockIndex = 0;
    engine::Subscription _nextWorld;
};
