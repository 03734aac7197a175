#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

namespace engine {
class GameObject;
}
namespace TD {
class TowerSelection;
}
class Deliverable;
class Resource;

// The first world's walk through the game: thirteen stages, one after the other, each showing its
// instruction and waiting for one event of the game (wood gathered, the market built, wood sold,
// the battle entered, each tower kind dragged onto its spot, a tower selected and upgraded, the
// battle started). The stage is saved; the tutorial removes itself once the first world is behind
// the player.
class Tutorial final : public engine::Behaviour {
public:
    static constexpr const char* STATE_KEY = "TutorialState";
    static constexpr int32_t STAGE_COUNT = 13;
    static constexpr int32_t LAST_STAGE = STAGE_COUNT - 1;
    // Stored once the last stage is done; any larger value reads as done too.
    static constexpr int32_t FINISHED = STAGE_COUNT;
    // A start in the battle's stages resumes at the walk into the battle (stage 4).
    static constexpr int32_t BATTLE_STAGE = 3;
    static constexpr int32_t WOOD_TO_GATHER = 2;
    static constexpr int32_t MELEE_COINS = 5;
    static constexpr int32_t CANNON_COINS = 8;
    static constexpr int32_t UPGRADE_COINS = 100;
    static constexpr float BLOCKER_DROP = 5.0f;
    static constexpr float BLOCKER_TIME = 1.0f;

    ::Resource* Wood = nullptr;
    ::Resource* Coins = nullptr;
    std::vector<engine::Ref<engine::GameObject>> Tutorials;
    int32_t TutorialState = 0;
    engine::Ref<Deliverable> MarketDeliverable;
    engine::Ref<engine::GameObject> TDBlocker;
    engine::Ref<Deliverable> LabDeliverable;
    engine::Ref<engine::GameObject> BlockedPlacingArea;
    engine::Ref<engine::GameObject> BlockedPlacingArea2;
    engine::Ref<engine::GameObject> BlockedPlacingArea3;
    engine::Ref<engine::GameObject> BlockedPlacingArea4;
    engine::Ref<engine::GameObject> MeleeButton;
    engine::Ref<engine::GameObject> ArcherButton;
    engine::Ref<engine::GameObject> CannonButton;
    engine::Ref<engine::GameObject> BattleButton;
    engine::Ref<engine::GameObject> TutorialHand;
    engine::Ref<engine::GameObject> TutorialHand2;
    engine::Ref<engine::GameObject> TutorialHand3;
    engine::Ref<engine::GameObject> TutorialHand4;
    engine::Ref<engine::GameObject> TutorialHand5;
    engine::Ref<engine::GameObject> TutorialHand6;
    engine::Ref<engine::GameObject> ResourcePanel;
    engine::Ref<TD::TowerSelection> TowerSelection;

    static void Describe(engine::Fields<Tutorial>& f);

    // The stage a stored value stands for: below 0 (or not a number) a fresh tutorial, above the
    // last stage a finished one.
    static int32_t StateFrom(int32_t stored);
    // A stage whose listener may still be subscribed: the current stage while the tutorial runs.
    bool Running() const { return TutorialState <= LAST_STAGE && !_removed; }

    void AdvanceTutorial();
    void PreviousTutorial();
    void Save() const;
    void Load();
    void Initialize();

    void Stage1Start();
    void Stage1Finish();
    void Stage2Start();
    void Stage2Finish();
    void Stage3Start();
    void Stage3Finish();
    void Stage4Start();
    void Stage4Finish();
    void Stage5Start();
    void Stage5Finish();
    void Stage6Start();
    void Stage6Finish(bool placedUnit);
    void Stage7Start();
    void Stage7Finish();
    void Stage8Start();
    void Stage8Finish(bool placedUnit);
    void Stage9Start();
    void Stage9Finish();
    void Stage10Start();
    void Stage10Finish(bool placedUnit);
    void Stage11Start();
    void Stage11Finish();
    void Stage12Start();
    void Stage12Finish();
    void Stage11Revert();
    void Stage13Start();
    void Stage13Finish();

private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Subscribes fn to the event for the current stage only: leaving the stage (a step on or
    // back, a restart, the removal) drops it, and a raise meant for another stage is ignored.
    template <class... Args, class Fn>
    void Listen(engine::Event<Args...>& event, engine::Subscription& slot, Fn fn);
    void StopListening();
    void RunStageStart();
    void ShowStage(bool shown) const;
    // Moves to another stage and stores it, with any coins its start grants, in one write.
    void GoTo(int32_t state);
    // Past the first world, or finished: shows what the tutorial kept hidden and goes.
    bool RemoveIfDone();
    // nextWorld: the removal comes with the move to the next world, which resets the sites.
    void Remove(bool nextWorld);
    // Adds coins up to `target` when they hold less.
    void TopUpCoins(int32_t target) const;
    void RemoveTowers() const;
    void SinkBlocker() const;
    void ShowTowerButtons(bool shown) const;
    static void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
    static void ShowHand(const engine::Ref<engine::GameObject>& hand);
    static void StopPlayer();
    static void FreePlayer();

    engine::Subscription _listener, _revert, _nextWorld;
    bool _removed = false;
};
