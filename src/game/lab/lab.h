#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/math/animation_curve.h"
#include "game/core/core_events.h"
#include "game/lab/lab_events.h"

class Deliverable;
class Resource;
class Unlockable;

// The world's research station: a construction site priced from a rising curve. Each paid step
// opens the next stage of the world (a place or an upgrade of the player), shows one more model
// in the lab and asks the next price; with every step open the lab switches itself off.
class Lab final : public engine::Behaviour {
public:
    static constexpr const char* COST_LEFT_KEY = "LabCostLeft";
    static constexpr const char* UNLOCK_PENDING_KEY = "LabUnlockPending";

    // After every opened step; counters and market rows below hear it as CoreEvents'.
    static inline engine::Event<>& NewUnlockEvent = CoreEvents::NewUnlockEvent;

    engine::Ref<engine::GameObject> Canvas;
    ::Resource* Resource = nullptr;
    // Price of the step at an unlock index, rounded up.
    engine::AnimationCurve RaisingCosts;
    std::vector<engine::Ref<engine::GameObject>> Models;
    int32_t CostLeft = 0;

    static void Describe(engine::Fields<Lab>& f);

    // The full price of the step at this unlock index; at least 1, so no step is free.
    int32_t PriceAt(int unlockIndex) const;
    // The stages of the world's stage list, and how many of them are open; 0 without one.
    int StepCount() const;
    int OpenSteps() const;
    bool UnlockPending() const { return _unlockPending; }

    void Load();
    void Save();
    // Opens the next step; the site's finish list calls it once the step is paid.
    void RaiseCosts();
    void OnDeliveryStart();
    void OnWorldLoaded();
    void TryRestartingDelivery();
    // Raised when an upgrade of the player opens (lab_events.h); with nobody listening the lab
    // resumes at once.
    static inline engine::Event<const Unlockable&>& UpgradeOffered = LabEvents::UpgradeOffered;
    void OfferUpgrade(const Unlockable& stage);

private:
    void Awake() override;
    void Start() override { Load(); }
    void OnDestroy() override;

    void ResetSite(int unlockIndex);
    void ShowModels(int openSteps);
    void SwitchOff();
    void Reveal(Unlockable& stage);

    Deliverable* _deliverable = nullptr;
    bool _unlockPending = false;
    // The site's own load fires its finish list before this lab has read its keys; only the
    // lab's keys say whether a step is due.
    bool _loaded = false;
    bool _usable = true;
    engine::Subscription _deliveryStart;
    engine::Subscription _worldLoaded;
    engine::Subscription _revealEnded;
};
