/*
 * Moves a worker round its waypoints and carries wood in single units from the generator to the
 * mine. Update walks until a waypoint is reached, advances the index and starts PauseMovement,
 * which blocks walking and starts Receive or Deliver beside it. Those two send out one flying item
 * at a time, and the landing callbacks do the rest of the counting: loading raises the inventory
 * when an item lands, unloading lowers it when an item leaves. The stores may change or vanish
 * during each wait, so they are looked up again afterwards.
 */
#include "game/economy/wood_carrier.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "game/economy/mine.h"
#include "game/economy/resource_generator.h"
#include "game/player/pickable.h"
#include "game/shared/content_warning.h"
#include "game/shared/resource.h"

void WoodCarrier::Describe(engine::Fields<WoodCarrier>& f) {
    f.Field("ResourceGenerator", &WoodCarrier::ResourceGenerator);
    f.Field("MineralGenerator", &WoodCarrier::MineralGenerator);
    f.Field("Speed", &WoodCarrier::Speed);
    f.Field("Animator", &WoodCarrier::Animator);
    f.Field("Worker", &WoodCarrier::Worker);
    f.Field("Waypoints", &WoodCarrier::Waypoints);
    f.Field("Resource", &WoodCarrier::Resource);
    f.Field("InventoryCapacity", &WoodCarrier::InventoryCapacity);
    f.Field("HoldingObject", &WoodCarrier::HoldingObject);
}

void WoodCarrier::Awake() {
    _configured = IsConfigured();
    if (!_configured)
        ContentWarning(gameObject(), "WoodCarrier",
                       "needs a Worker, at least one waypoint, a Resource and an InventoryCapacity above 0; "
                       "it stands still");
    // A duration of 0 makes CrossFade play the state outright, with no blend.
    CrossFade("Move", 0);
    ShowLoad(false);
}

bool WoodCarrier::IsConfigured() const {
    // The emptiness test is needed on its own: all_of is true for an empty list, and Update takes
    // the index modulo the list's size.
    if (!Worker || !Resource || InventoryCapacity <= 0 || Waypoints.empty()) return false;
    return std::all_of(Waypoints.begin(), Waypoints.end(), [](const auto& w) { return bool(w); });
}

void WoodCarrier::OnDisable() {
    // The pause routine ended with the switch-off; walk on when switched on again.
    _isPaused = false;
}

void WoodCarrier::OnDestroy() {
    // The landing callbacks capture this, so they are dropped with the carrier.
    _landings.Clear();
}

void WoodCarrier::Update() {
    if (_isPaused || !_configured) return;
    engine::Transform* worker = Worker.Get();
    engine::Transform* target = Waypoints[size_t(_waypointIndex)].Get();
    // The configuration is checked once, in Awake; either object may have gone since then.
    if (!worker || !target) return;
    Walk(*worker, target->Position());
    if (glm::distance(worker->Position(), target->Position()) > ARRIVAL_DISTANCE) return;
    // The index moves on before the pause starts, because PauseMovement picks its work by the
    // waypoint that comes next. With three waypoints, reaching index 2 wraps to 0 and loads;
    // reaching index 0 gives 1 and unloads.
    _waypointIndex = (_waypointIndex + 1) % int32_t(Waypoints.size());
    StartRoutine(PauseMovement(WAYPOINT_PAUSE));
}

void WoodCarrier::Walk(engine::Transform& worker, const glm::vec3& target) {
    const glm::vec3 d = target - worker.Position();
    const float distance = glm::length(d);
    // Standing on the target gives no direction, and the division below would be by zero.
    if (distance < 1e-5f) return;
    const glm::vec3 direction = d / distance;
    // Never past the waypoint, so a fast worker on a slow frame still arrives.
    worker.SetPosition(worker.Position() + direction * std::min(Speed * engine::Time::deltaTime(), distance));
    const glm::quat facing = glm::quatLookAtLH(direction, glm::vec3(0, 1, 0));
    // The turn covers a share of the remaining angle: a frame of 0.02 s turns by 0.2 of it, and
    // from 0.1 s on the clamp makes it the whole angle instead of overshooting.
    const float t = std::clamp(engine::Time::deltaTime() * TURN_RATE, 0.0f, 1.0f);
    worker.SetRotation(glm::slerp(worker.Rotation(), facing, t));
}

void WoodCarrier::CrossFade(const char* state, float duration) {
    engine::Animator* a = Animator.Get();
    // A state the animator lacks is skipped and the current one goes on, which PauseMovement
    // relies on for its fallback.
    if (!a || !a->HasState(state)) return;
    if (duration <= 0)
        a->Play(state);
    else
        a->CrossFade(state, duration);
}

void WoodCarrier::ShowLoad(bool shown) {
    if (engine::GameObject* load = HoldingObject.Get(); load && load->ActiveSelf() != shown)
        load->SetActive(shown);
}

Pickable* WoodCarrier::SpawnItem() const {
    return Resource ? Pickable::Spawn(*Resource) : nullptr;
}

// Loading and unloading run as routines of their own, so the pause lasts its fixed delay however
// many items are sent.
engine::Routine WoodCarrier::PauseMovement(float delay) {
    _isPaused = true;
    CrossFade("Idle", IDLE_FADE);
    if (_waypointIndex == 0)
        OnReceiveSpot();
    else if (_waypointIndex == 1)
        OnDeliverSpot();
    co_await engine::WaitForSeconds{delay};
    // Move is asked for first as the fallback: a loaded worker whose animator has no
    // WalkingHolding state keeps walking with Move.
    CrossFade("Move", MOVE_FADE);
    CrossFade(CurrentInventory != 0 ? "WalkingHolding" : "Move", MOVE_FADE);
    _isPaused = false;
}

void WoodCarrier::OnReceiveSpot() {
    StartRoutine(Receive(0));
}

void WoodCarrier::OnDeliverSpot() {
    StartRoutine(Deliver(0));
}

engine::Routine WoodCarrier::Receive(float startDelay) {
    co_await engine::WaitForSeconds{startDelay};
    // The free room is fixed once at the start, since CurrentInventory grows only as items land.
    // With a capacity of 10 and 4 on board, at most 6 units are sent.
    const int32_t n = InventoryCapacity - CurrentInventory;
    for (int32_t i = 0; i < n; ++i) {
        ::ResourceGenerator* store = ResourceGenerator.Get();
        if (!store || store->Count <= 0) continue;
        // The unit is lent before the wait, so the count tested above already reflects it when
        // someone else looks at the store meanwhile.
        store->Lend(1);
        co_await engine::WaitForSeconds{ITEM_INTERVAL};
        engine::Transform* worker = Worker.Get();
        store = ResourceGenerator.Get();
        Pickable* item = worker && store ? SpawnItem() : nullptr;
        if (!item) {
            if (store) store->Lend(-1);  // nothing carried the unit away
            continue;
        }
        item->AnimateToTarget(store->transform().Position() + glm::vec3(0, ITEM_HEIGHT, 0), *worker, 1);
        // The inventory is raised in OnReceived, on landing, not here at the start of the flight.
        _landings.Listen(*item, [this](Pickable& p, int32_t a) { OnReceived(p, a); });
    }
}

void WoodCarrier::OnReceived(Pickable&, int32_t amount) {
    CurrentInventory += amount;
    ShowLoad(true);
}

engine::Routine WoodCarrier::Deliver(float startDelay) {
    co_await engine::WaitForSeconds{startDelay};
    // The number of attempts is fixed here because the loop itself lowers CurrentInventory.
    const int32_t n = CurrentInventory;
    for (int32_t i = 0; i < n; ++i) {
        Mine* mine = MineralGenerator.Get();
        // Tested against the wood already in the mine, not what is still flying there.
        if (!mine || mine->WoodCount >= mine->WoodMaxCount()) continue;
        co_await engine::WaitForSeconds{ITEM_INTERVAL};
        engine::Transform* worker = Worker.Get();
        mine = MineralGenerator.Get();
        // The inventory is tested again after the wait, so the decrement below cannot take it
        // under 0.
        Pickable* item = worker && mine && CurrentInventory > 0 ? SpawnItem() : nullptr;
        if (!item) continue;
        if (--CurrentInventory == 0) ShowLoad(false);
        item->AnimateToTarget(worker->Position() + glm::vec3(0, ITEM_HEIGHT, 0), mine->transform(), 1);
        _landings.Listen(*item, [this](Pickable& p, int32_t a) { OnDelivered(p, a); });
    }
}

// The unit leaves the generator's saved store as it enters the mine's, in one write.
void WoodCarrier::OnDelivered(Pickable&, int32_t amount) {
    // The group lives to the end of the function, so it spans both the mine's save and the store's
    // settlement.
    engine::Prefs::Group save;
    if (Mine* mine = MineralGenerator.Get()) {
        mine->ForceDelivery(amount);
        mine->Save();
    }
    if (::ResourceGenerator* store = ResourceGenerator.Get()) store->Settle(amount);
}
