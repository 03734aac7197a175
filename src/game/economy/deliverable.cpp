/*
 * Takes a site from its price to the finished building. Entering the trigger starts the Deliver
 * routine, which pays one batch per interval while the player stands still; each payment is booked
 * when it leaves the player and again when its item lands. The landing that brings the debt to
 * zero runs the finish list once. The remaining cost is stored after payments and landings, while
 * the player's resources are saved when a delivery stops or the site is finished. On Awake the
 * price must be set first, then the state reset, then the saved remainder loaded.
 */
#include "game/economy/deliverable.h"

#include <algorithm>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tweens.h"
#include "game/core/core_events.h"
#include "game/core/storage.h"
#include "game/core/world_curves.h"
#include "game/core/world_scale.h"
#include "game/economy/resource_mgr.h"
#include "game/player/pickable.h"
#include "game/player/player_controller.h"
#include "game/services/audio_manager.h"
#include "game/services/vibration_mgr.h"
#include "game/shared/content_warning.h"
#include "game/shared/resource.h"

namespace {
constexpr float kBuildEndVolume = 0.2f;
constexpr float kBuildEndPitch = 0.5f;

void SaveResources() {
    if (const ResourceMgr* mgr = ResourceMgr::Instance()) mgr->Save();
}

void EnableCollider(const engine::Ref<engine::Collider>& collider, bool enabled) {
    if (engine::Collider* c = collider.Get()) c->SetEnabled(enabled);
}

// Looks only at the collider's own object, so a collider on a child of the player does not count.
bool IsPlayer(const engine::Collider& other) {
    return other.gameObject().GetComponent<PlayerController>() != nullptr;
}
}  // namespace

void Deliverable::Describe(engine::Fields<Deliverable>& f) {
    f.Field("ID", &Deliverable::ID);
    f.Field("StartingCosts", &Deliverable::StartingCosts);
    f.Field("OnFinished", &Deliverable::OnFinished);
    f.Field("Cost", &Deliverable::Cost);
    f.Field("ResourceText", &Deliverable::ResourceText);
    f.Field("ResourceIcon", &Deliverable::ResourceIcon);
    f.Field("Collider", &Deliverable::Collider);
    f.Field("Trigger", &Deliverable::Trigger);
    f.Field("IsDisabled", &Deliverable::IsDisabled);
    f.Field("DisableInflation", &Deliverable::DisableInflation);
    f.Field("CountingUp", &Deliverable::CountingUp);
    f.Op("Despawn", &Deliverable::Despawn);
    f.Op("TryStartingDelivery", &Deliverable::TryStartingDelivery);
    f.Event("OnDeliveryStart", &Deliverable::OnDeliveryStart);
}

// Large debts go down in large batches and the last 100 one at a time. The limits are exclusive:
// 1501 left gives 100, but 1500 gives 50.
int32_t Deliverable::BatchSize(int32_t costLeft) {
    if (costLeft > 1500) return 100;
    if (costLeft > 1000) return 50;
    if (costLeft > 500) return 20;
    if (costLeft > 400) return 12;
    if (costLeft > 300) return 8;
    if (costLeft > 200) return 5;
    if (costLeft > 100) return 3;
    return 1;
}

// Dearer sites pay more often: a price of 200 gives 0.005 s, while prices up to 20 use the 0.05 s
// cap. A price of zero or less also gets the cap, which avoids dividing by zero.
float Deliverable::PayInterval(int32_t fullCost) {
    return fullCost > 0 ? std::min(1.0f / float(fullCost), MAX_PAY_INTERVAL) : MAX_PAY_INTERVAL;
}

int32_t Deliverable::WorldCost() const {
    // A price of zero or less is returned unscaled, so the site still counts as built.
    if (DisableInflation || StartingCosts <= 0) return StartingCosts;
    return WorldCurves::Scaled(StartingCosts, WorldScale::SiteCostFactor(Storage::LevelTotal.Get()));
}

std::string Deliverable::KeyFor(int32_t id) {
    return KEY_PREFIX + std::to_string(id);
}

void Deliverable::Awake() {
    if (!Cost.Resource) {
        // Nothing could ever be paid here; the site stays out of the player's way.
        ContentWarning(gameObject(), "Deliverable", "Cost has no Resource; the site is disabled");
        IsDisabled = true;
    } else if (Cost.Cost <= 0 || StartingCosts <= 0) {
        ContentWarning(gameObject(), "Deliverable",
                       "Cost or StartingCosts is not positive; the site counts as built");
    }
    _onWorldLoaded = CoreEvents::OnWorldLoaded.Subscribe([this] { UpdateText(); });
    // The full price of this world, which the saved remainder below is a part of.
    if (!DisableInflation && StartingCosts > 0) Cost.Cost = WorldCost();
    // Initialize must come before Load: it switches the colliders on and clears _finished, which
    // would undo what Load does for a site that is already built.
    Initialize();
    Load();
}

void Deliverable::Initialize() {
    // The handle stays set until the player leaves, so standing on does not start a second routine.
    engine::RoutineHandle running = _deliverCoroutine;
    StopRoutine(running);
    if (engine::Text* text = ResourceText.Get()) text->gameObject().SetActive(true);
    if (engine::Image* icon = ResourceIcon.Get()) {
        icon->gameObject().SetActive(true);
        if (Cost.Resource) icon->Sprite = Cost.Resource->Sprite;
    }
    EnableCollider(Collider, true);
    EnableCollider(Trigger, true);
    Cost.Initialize();
    _finished = false;
    UpdateText();
    transform().SetLocalScale(glm::vec3(1.0f));
}

void Deliverable::Load() {
    // A missing value reads as built: the first-launch erase stores every site's full cost.
    Cost.Load(engine::Prefs::GetIntIn(Key(), 0, 0, Storage::MAX_COUNT));
    UpdateText();
    // A built site runs its finish list again on every load, which brings the building back; true
    // leaves out the vibration.
    if (IsFinished()) OnConstructionFinished(true);
}

// With 10 owed and 3 of them still in the air, 7 is stored.
void Deliverable::Save() const {
    // Items in the air were already taken from the player; counting them as paid keeps the stored
    // cost and the stored resource in step if the game dies before they land.
    engine::Prefs::SetInt(Key(), std::min(Cost.CostLeft, Cost.AnimationCostLeft));
}

void Deliverable::ResetState(bool force) {
    // Sites without inflation keep their progress through a reset unless it is forced.
    if (DisableInflation && !force) return;
    // Items still in the air were paid towards the old cost, not the new one.
    _landings.Clear();
    Cost.Cost = WorldCost();
    Initialize();
    // Without this the stored remainder would still belong to the old price.
    Save();
}

// Takes the given price as it is, without world scaling, and stores nothing itself.
void Deliverable::ResetCosts(const ResourceCost& cost) {
    Cost = cost;
    Initialize();
}

void Deliverable::TryStartingDelivery() {
    // A switched-off site (the lab with every step open) takes nothing more.
    if (!_isPlayerInArea || IsDisabled) return;
    // Initialize can leave a handle whose routine has already stopped; clearing it first lets a
    // new delivery start while the player is still inside.
    StopDelivery();
    _deliverCoroutine = StartRoutine(Deliver(0.0f));
}

void Deliverable::StopDelivery() {
    // With no delivery begun there is nothing to store, so leaving an idle site writes nothing.
    if (_deliverCoroutine.IsNull()) return;
    StopRoutine(_deliverCoroutine);
    Save();
    SaveResources();
}

void Deliverable::UpdateText() {
    engine::Text* text = ResourceText.Get();
    if (!text) return;
    // Clamped so that an overpaid site shows 0. With a cost of 50 and 20 left the text is "30 /
    // 50" when counting up, otherwise "20".
    const int32_t left = std::max(Cost.CostLeft, 0);
    text->SetText(CountingUp ? fmt::format("{} / {}", Cost.Cost - left, Cost.Cost) : std::to_string(left));
}

void Deliverable::OnTriggerEnter(engine::Collider& other) {
    if (IsDisabled || !IsPlayer(other)) return;
    _isPlayerInArea = true;
    if (_deliverCoroutine.IsNull()) _deliverCoroutine = StartRoutine(Deliver(0.0f));
}

// Does not test IsDisabled, so a site switched off during a delivery still stops and saves when
// the player leaves.
void Deliverable::OnTriggerExit(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    _isPlayerInArea = false;
    StopDelivery();
}

engine::Routine Deliverable::Deliver(float startDelay) {
    co_await engine::WaitForSeconds{startDelay};
    const float interval = PayInterval(Cost.Cost);
    // The loop has no exit of its own and ends only when the routine is stopped. A refused batch
    // is tried again after the next interval, so a player who runs out can stay and go on paying
    // once there is more.
    for (;;) {
        co_await engine::WaitForSeconds{interval};
        const PlayerController* player = PlayerController::Instance();
        // Walking across the area costs nothing; only a standing player pays.
        if (player && player->IsStanding) PayOneBatch();
    }
}

bool Deliverable::PayOneBatch() {
    if (!Cost.Resource) {
        engine::Log::Warning("Delivery broke for some reason!");
        return false;
    }
    const int32_t amount = Cost.ValidateAmount(BatchSize(Cost.CostLeft));
    // The payment and what the listeners store for it (the lab's step) reach the file together.
    engine::Prefs::Group save;
    if (amount <= 0 || !Cost.Deliver(amount)) return false;
    AttackVibrationThrottle();
    // Stored before the item is spawned, so the payment is on record whatever happens to the
    // flight.
    Save();
    Pickable* item = Pickable::Spawn(*Cost.Resource);
    if (!item) {
        // Without an item to show the payment it lands at once rather than being lost.
        OnDeliveryStart.Raise();
        // Comes after OnDeliveryStart, as with a flying item, so listeners hear of the start
        // before the finish list can run.
        Land(amount);
        return true;
    }
    const PlayerController* player = PlayerController::Instance();
    const glm::vec3 from = player ? player->transform().Position() : transform().Position();
    item->AnimateFromPlayer(from, transform().Position() + glm::vec3(0.0f, LANDING_HEIGHT, 0.0f), amount);
    // Going through _landings lets ResetState drop items that are still flying.
    _landings.Listen(*item, [this](Pickable& p, int32_t landed) { OnDelivery(p, landed); });
    OnDeliveryStart.Raise();
    return true;
}

void Deliverable::OnDelivery(Pickable&, int32_t amount) {
    Land(amount);
}

void Deliverable::Land(int32_t amount) {
    if (!Cost.Resource) {
        engine::Log::Warning("Delivery broke for some reason!");
        return;
    }
    Cost.OnDelivery(amount);
    UpdateText();
    Save();
    // Further items may land after the debt is gone; _finished keeps the list from running again
    // for them.
    if (IsFinished() && !_finished) OnConstructionFinished(false);
}

void Deliverable::OnConstructionFinished(bool ignoreVibration) {
    // Set before the list runs, so a landing handled during it cannot start the finish a second
    // time.
    _finished = true;
    if (!ignoreVibration) VibrationMgr::Vibrate(VibrationType::MediumImpact);
    OnFinished.Invoke();
    // Saving after the list also stores any change it made to this site's cost.
    Save();
    SaveResources();
}

void Deliverable::AttackVibrationThrottle() {
    const float now = engine::Time::time();
    // Batches can come every few milliseconds, so vibrations are held to about ten a second.
    if (now <= attackVibrationThrottle) return;
    VibrationMgr::Vibrate(VibrationType::LightImpact);
    attackVibrationThrottle = now + VIBRATION_THROTTLE;
}

void Deliverable::Despawn() {
    // The callback holds a Ref rather than this, because the site may be gone when the tween
    // completes.
    engine::Ref<Deliverable> self(this);
    engine::Tweens::Scale(transform(), 0.0f, DESPAWN_TIME).OnComplete([self] {
        Deliverable* site = self.Get();
        if (!site) return;
        if (AudioManager* audio = AudioManager::Instance())
            audio->Play(FxType::BUILD_END, FxPlayMode::FRAME, kBuildEndVolume, kBuildEndPitch);
        // The colliders stay on during the 0.35 s shrink and go off only here, at its end.
        EnableCollider(site->Collider, false);
        EnableCollider(site->Trigger, false);
        engine::Tweens::Kill(site->transform());
        site->transform().SetLocalScale(glm::vec3(0.0f));
    });
}
