/*
 * Runs a station that turns wood into iron and trades both with the player. Entering the trigger
 * starts two routines: Deliver flies wood in batch by batch, and Receive sends the iron out. Wood
 * leaves the player at take-off but joins WoodCount only on landing, and _woodInFlight covers the
 * time between, so both the free room and the saved count must include it. Update lets the station
 * timer decide when Increment converts, independently of the player.
 */
#include "game/economy/mine.h"

#include <algorithm>

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/core_events.h"
#include "game/core/persistence_storage.h"
#include "game/core/storage.h"
#include "game/economy/deliverable.h"
#include "game/economy/upgrade_data.h"
#include "game/player/pickable.h"
#include "game/player/player_controller.h"
#include "game/services/vibration_mgr.h"
#include "game/shared/content_warning.h"
#include "game/shared/resource.h"

namespace {
// Null both without a player and while the player is moving, so goods change hands only while the
// player stands still.
PlayerController* StandingPlayer() {
    PlayerController* player = PlayerController::Instance();
    return player && player->IsStanding ? player : nullptr;
}
}  // namespace

void Mine::Describe(engine::Fields<Mine>& f) {
    f.Field("ID", &Mine::ID);
    f.Field("MaxCountData", &Mine::Station, &StationState::MaxCountData);
    f.Field("IncrementData", &Mine::Station, &StationState::IncrementData);
    f.Field("WoodResource", &Mine::WoodResource);
    f.Field("IronResource", &Mine::IronResource);
    f.Field("WoodIcon", &Mine::WoodLabel, &StationState::Label::Icon);
    f.Field("IronIcon", &Mine::Station, &StationState::Output, &StationState::Label::Icon);
    f.Field("WoodCountText", &Mine::WoodLabel, &StationState::Label::CountText);
    f.Field("IronCountText", &Mine::Station, &StationState::Output, &StationState::Label::CountText);
    f.Field("UpgradePS", &Mine::Station, &StationState::UpgradePS);
}

// ID alone separates one mine's saved counts from another's, so two mines with the same ID would
// overwrite each other.
std::string Mine::WoodKey() const {
    return WOOD_KEY_PREFIX + Tarvex::PersistenceStorage::IntegerText(ID);
}

std::string Mine::IronKey() const {
    return IRON_KEY_PREFIX + Tarvex::PersistenceStorage::IntegerText(ID);
}

int32_t Mine::WoodMaxCount() const {
    return Station.MaxCount(2.0f);
}

int32_t Mine::IronMaxCount() const {
    return Station.MaxCount();
}

float Mine::IncrementInterval() const {
    return Station.IncrementInterval();
}

void Mine::Awake() {
    _onNextWorld = CoreEvents::OnNextWorldLoaded.Subscribe([this] { ResetState(); });
    if (UpgradeData* d = Station.MaxCountData.Get())
        _capacityBought = d->OnUpgradeBought.Subscribe([this] { UpdateDelivery(); });
}

// Routines end when the mine is switched off, so the save cycle starts with every switch-on.
void Mine::OnEnable() {
    StartRoutine(StationState::RepeatedSave([this] { Save(); }));
}

void Mine::Start() {
    WoodLabel.ShowIcon(WoodResource);
    Station.Output.ShowIcon(IronResource);
    Load();
}

// Handles left over from ended routines would make OnTriggerEnter believe they still run and start
// nothing.
void Mine::OnDisable() {
    _deliverCoroutine = {};
    _receiveCoroutine = {};
}

void Mine::OnDestroy() {
    _onNextWorld.Reset();
    _capacityBought.Reset();
    _landings.Clear();
}

// Asked again before each use, but the warning is given only once per mine.
bool Mine::HasCapacity() {
    if (WoodMaxCount() > 0 && IncrementInterval() > 0 && WoodResource && IronResource) return true;
    if (!_warned)
        ContentWarning(
            gameObject(), "Mine",
            "needs WoodResource, IronResource, MaxCountData with a capacity above 0 and IncrementData "
            "with an interval above 0; it takes and makes nothing");
    _warned = true;
    return false;
}

void Mine::Update() {
    if (Station.Tick([this] { return HasCapacity(); })) Increment();
}

// Wood is spent only when the iron has room: 5 wood become 3 wood and 1 iron, while a full iron
// store leaves all 5 in place.
void Mine::Increment() {
    if (WoodCount < WOOD_PER_IRON) return;
    if (IronCount < IronMaxCount()) {
        WoodCount -= WOOD_PER_IRON;
        IronCount += 1;
        RefreshRoom();
    } else {
        IronCount = IronMaxCount();
    }
    UpdateText();
}

void Mine::RefreshRoom() {
    // With a capacity of 20, 12 stored and 5 in the air, 3 may still be taken. An overfilled mine
    // gives 0, not a negative room.
    animationWoodLeft = std::max(0, WoodMaxCount() - WoodCount - _woodInFlight);
}

void Mine::UpdateText() {
    WoodLabel.ShowCount(WoodCount, WoodMaxCount());
    Station.Output.ShowCount(IronCount, IronMaxCount());
}

void Mine::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().GetComponent<PlayerController>()) return;
    if (_deliverCoroutine.IsNull()) _deliverCoroutine = StartRoutine(Deliver(0));
    if (_receiveCoroutine.IsNull()) _receiveCoroutine = StartRoutine(Receive());
}

void Mine::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().GetComponent<PlayerController>()) return;
    // Only new transfers stop here; wood already in the air still lands through _landings, and
    // Save counts it.
    StopRoutines();
    Save();
}

void Mine::StopRoutines() {
    StopRoutine(_deliverCoroutine);
    StopRoutine(_receiveCoroutine);
    _deliverCoroutine = {};
    _receiveCoroutine = {};
}

engine::Routine Mine::Deliver(float startDelay) {
    co_await engine::WaitForSeconds{startDelay};
    if (!HasCapacity()) co_return;
    // The HasCapacity check above keeps this division from meeting a zero capacity. A capacity of
    // 10 would give 0.1 s and is cut to 0.05 s; a capacity of 40 gives 0.025 s.
    const float interval = std::min(1.0f / float(WoodMaxCount()), MAX_INTAKE_INTERVAL);
    RefreshRoom();
    for (;;) {
        co_await engine::WaitForSeconds{interval};
        IntakeOneBatch();
    }
}

// The room is what the mine can still hold once the wood in the air has landed, so an over-full
// mine (the carrier may overfill it) takes nothing rather than paying the player back.
void Mine::IntakeOneBatch() {
    PlayerController* player = StandingPlayer();
    RefreshRoom();
    if (!player || animationWoodLeft <= 0) return;
    const int32_t amount = std::min(Deliverable::BatchSize(animationWoodLeft), animationWoodLeft);
    if (WoodResource->Count < amount) return;
    // Spawned before the player pays, so a failed spawn takes no wood.
    Pickable* item = Pickable::Spawn(*WoodResource);
    if (!item) return;
    {
        engine::Prefs::Group save;
        WoodResource->Subtract(amount);
        // Must rise before Save, which stores landed and flying wood together.
        _woodInFlight += amount;
        Save();
    }
    RefreshRoom();
    AttackVibrationThrottle();
    item->AnimateFromPlayer(player->transform().Position(),
                            transform().Position() + glm::vec3(0, ITEM_HEIGHT, 0), amount);
    _landings.Listen(*item, [this](Pickable& p, int32_t a) { OnDelivery(p, a); });
}

// Moves the amount from flying to stored. The clamp matters after ResetState, which clears
// _woodInFlight even if an item has not landed yet.
void Mine::OnDelivery(Pickable&, int32_t amount) {
    _woodInFlight = std::max(0, _woodInFlight - amount);
    WoodCount += amount;
    UpdateText();
}

engine::Routine Mine::Receive() {
    for (;;) {
        co_await engine::WaitForSeconds{HAND_OVER_INTERVAL};
        if (StandingPlayer()) HandOverIron();
    }
}

void Mine::HandOverIron() {
    if (!IronResource) return;
    // Empties the whole store in a single call, as several items if one batch does not cover it.
    while (IronCount > 0) {
        const int32_t amount = std::min(Deliverable::BatchSize(IronCount), IronCount);
        Pickable* item = Pickable::Spawn(*IronResource);
        if (!item) return;  // the iron stays in the mine
        IronCount -= amount;
        item->HandToPlayer(transform().Position() + glm::vec3(0, ITEM_HEIGHT, 0), amount, [this] { Save(); });
        UpdateText();
    }
}

void Mine::UpdateDelivery() {
    if (!_deliverCoroutine.IsNull()) {
        // Deliver works out its interval once at its start, so a running one is restarted to pick
        // up the new capacity.
        StopRoutine(_deliverCoroutine);
        _deliverCoroutine = StartRoutine(Deliver(0));
    }
    Station.PlayUpgradeEffect();
    UpdateText();
}

// Adds without looking at the capacity; RefreshRoom then reports no room until enough wood has
// been converted.
void Mine::ForceDelivery(int32_t amount) {
    WoodCount += amount;
    UpdateText();
}

void Mine::AttackVibrationThrottle() {
    const float now = engine::Time::time();
    if (now <= attackVibrationThrottle) return;
    VibrationMgr::Vibrate(VibrationType::LightImpact);
    // Holds the earliest time for the next pulse: after one at 5.0 s, calls up to 5.1 s are
    // ignored.
    attackVibrationThrottle = now + VIBRATION_THROTTLE;
}

void Mine::Save() const {
    // Wood in the air has left the player already; storing it as taken in keeps the two in step.
    engine::Prefs::SetInt(WoodKey(), WoodCount + _woodInFlight);
    engine::Prefs::SetInt(IronKey(), IronCount);
}

void Mine::Load() {
    WoodCount = engine::Prefs::GetIntIn(WoodKey(), 0, 0, Storage::MAX_COUNT);
    IronCount = engine::Prefs::GetIntIn(IronKey(), 0, 0, Storage::MAX_COUNT);
    UpdateText();
}

void Mine::ResetState() {
    WoodCount = 0;
    // Cleared before Save, or flying wood would be stored for the new world.
    _woodInFlight = 0;
    IronCount = 0;
    UpdateText();
    Save();
}
