/*
 * Makes one kind of resource over time, stores it up to a capacity and hands it to the player in
 * batches. Update adds one unit whenever the station timer fires, and the trigger starts and stops
 * the Deliver routine that takes units out. Lend and Settle are a second way out, for units that
 * leave Count but stay in the saved total until settled. The sawing sound and animation follow
 * along: they change when the store fills and again when a batch leaves.
 */
#include "game/economy/resource_generator.h"

#include <algorithm>

#include <glm/vec3.hpp>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/core_events.h"
#include "game/core/persistence_storage.h"
#include "game/core/save_load_mgr.h"
#include "game/core/storage.h"
#include "game/economy/upgrade_data.h"
#include "game/player/pickable.h"
#include "game/player/player_controller.h"
#include "game/shared/content_warning.h"
#include "game/shared/resource.h"

// Members held inside Station are registered under plain field names by giving the path to them.
void ResourceGenerator::Describe(engine::Fields<ResourceGenerator>& f) {
    f.Field("ID", &ResourceGenerator::ID);
    f.Field("Resource", &ResourceGenerator::Resource);
    f.Field("Count", &ResourceGenerator::Count);
    f.Field("Icon", &ResourceGenerator::Station, &StationState::Output, &StationState::Label::Icon);
    f.Field("CountText", &ResourceGenerator::Station, &StationState::Output, &StationState::Label::CountText);
    f.Field("MaxCountData", &ResourceGenerator::Station, &StationState::MaxCountData);
    f.Field("IncrementData", &ResourceGenerator::Station, &StationState::IncrementData);
    f.Field("SawingAudio", &ResourceGenerator::SawingAudio);
    f.Field("UpgradePS", &ResourceGenerator::Station, &StationState::UpgradePS);
    f.Field("Animator", &ResourceGenerator::Animator);
}

int32_t ResourceGenerator::BatchSize(int32_t count) {
    struct Step {
        int32_t above;
        int32_t batch;
    };
    static constexpr Step steps[] = {{2000, 50}, {1500, 24}, {1000, 12}, {500, 6},
                                     {400, 5},   {300, 4},   {200, 3},   {100, 2}};
    // The first match wins, so the steps must stay in descending order. The bounds are exclusive:
    // 2001 gives 50, 2000 gives 24, 101 gives 2 and 100 gives 1.
    for (const Step& s : steps)
        if (count > s.above) return s.batch;
    return 1;
}

// Equal ids give equal keys, so stations need different ids to keep separate saves.
std::string ResourceGenerator::KeyFor(int32_t id) {
    return KEY_PREFIX + Tarvex::PersistenceStorage::IntegerText(id);
}

// A crystal generator that paid out wood would contradict its own icon, so each station throws
// the items of the kind it shows; wood only when it names none.
std::string ResourceGenerator::ItemTemplate() const {
    return Resource ? Pickable::TemplateName(*Resource) : ITEM_TEMPLATE;
}

int32_t ResourceGenerator::MaxCount() const {
    return Station.MaxCount();
}

float ResourceGenerator::IncrementInterval() const {
    return Station.IncrementInterval();
}

// Either upgrade replays the same effect; nothing is copied from the data, since MaxCount and
// IncrementInterval ask Station on each call.
void ResourceGenerator::Awake() {
    if (UpgradeData* d = Station.MaxCountData.Get())
        _maxBought = d->OnUpgradeBought.Subscribe([this] { OnUpgrade(); });
    if (UpgradeData* d = Station.IncrementData.Get())
        _incrementBought = d->OnUpgradeBought.Subscribe([this] { OnUpgrade(); });
    _onSave = SaveLoadMgr::OnSave.Subscribe([this] { Save(); });
    _onLoad = SaveLoadMgr::OnLoad.Subscribe([this] { Load(); });
    // What one world made is not handed out in the next.
    _onNextWorld = CoreEvents::OnNextWorldLoaded.Subscribe([this] { ResetState(); });
    // A station built after the world's load broadcast would otherwise start empty after a restart.
    Load();
}

void ResourceGenerator::Start() {
    Station.Output.ShowIcon(Resource);
}

// Routines end when the station is switched off, so the save cycle starts with every switch-on.
void ResourceGenerator::OnEnable() {
    StartSawingSoon();
    StartRoutine(StationState::RepeatedSave([this] { Save(); }));
}

// Switching off ends every routine; forget their handles so the next switch-on starts afresh.
void ResourceGenerator::OnDisable() {
    _deliverCoroutine = {};
    _sawingStart = {};
}

void ResourceGenerator::OnDestroy() {
    _maxBought.Reset();
    _incrementBought.Reset();
    _onSave.Reset();
    _onLoad.Reset();
    _onNextWorld.Reset();
}

// Guards production against unset or zero upgrade data, and warns once, not on every tick.
bool ResourceGenerator::CanProduce() {
    if (MaxCount() > 0 && IncrementInterval() > 0) return true;
    if (!_warned)
        ContentWarning(
            gameObject(), "ResourceGenerator",
            "needs MaxCountData with a capacity above 0 and IncrementData with an interval above 0; "
            "it makes nothing");
    _warned = true;
    return false;
}

void ResourceGenerator::Update() {
    if (Station.Tick([this] { return CanProduce(); })) Increment();
}

void ResourceGenerator::Increment() {
    const int32_t max = MaxCount();
    Count = std::min(Count + 1, max);
    // With a maximum of 20, the step from 19 to 20 already stops the saw. It starts again when
    // Deliver takes a batch or the station is switched on again.
    if (Count == max) {
        SetSawingState(SAWING_FULL);
        StopSawing();
    }
    UpdateText();
}

void ResourceGenerator::Decrement(int32_t amount) {
    Count -= amount;
    UpdateText();
}

// Takes units out while the station still answers for them. With Count 30, Lend(12) leaves Count
// 18 and _lent 12, so Save still writes 30; after Settle(12) it writes 18. If the game ends in
// between, the next Load brings all 30 back.
void ResourceGenerator::Lend(int32_t amount) {
    _lent = std::max(0, _lent + amount);
    Decrement(amount);
}

void ResourceGenerator::Settle(int32_t amount) {
    // Load and ResetState clear _lent even while a loan is open, so a late settlement must stop at
    // 0.
    _lent = std::max(0, _lent - amount);
    Save();
}

void ResourceGenerator::UpdateText() {
    Station.Output.ShowCount(Count, MaxCount());
}

void ResourceGenerator::Save() const {
    engine::Prefs::SetInt(Key(), std::min(Count + _lent, Storage::MAX_COUNT));
}

void ResourceGenerator::Load() {
    Count = engine::Prefs::GetIntIn(Key(), 0, 0, Storage::MAX_COUNT);
    // The stored number already includes lent units; keeping _lent would count them twice at the
    // next save.
    _lent = 0;
    UpdateText();
}

void ResourceGenerator::ResetState() {
    Count = 0;
    // Cleared along with Count because Save writes their sum, and units lent in the old world
    // would otherwise reach the new one.
    _lent = 0;
    UpdateText();
    Save();
}

void ResourceGenerator::OnUpgrade() {
    engine::Transform& t = transform();
    // The bounce is left out when no tween system is found, but the effect and the text still
    // update.
    if (engine::Tweens::Find()) {
        // A second purchase during a bounce replaces it, so only one sequence drives the scale.
        engine::Tweens::Kill(t);
        engine::Tweens::Sequence(this)
            .Append(engine::Tweens::ScaleY(t, BOUNCE_SCALE, BOUNCE_TIME))
            .Append(engine::Tweens::ScaleY(t, 1.0f, BOUNCE_TIME).SetEase(engine::Ease::OutBack));
    }
    Station.PlayUpgradeEffect();
    UpdateText();
}

void ResourceGenerator::SetSawingState(int state) {
    if (engine::Animator* a = Animator.Get()) a->SetInteger(SAWING_STATE, state);
}

void ResourceGenerator::StartSawingSoon() {
    engine::AudioSource* audio = SawingAudio.Get();
    // A sound already playing or a start already waiting is left alone, so calling this after
    // every batch neither restarts the sound nor queues a second start.
    if (!audio || audio->isPlaying() || !_sawingStart.IsNull()) return;
    _sawingStart = StartRoutine(StartSawingAfter(SAWING_START_DELAY));
}

void ResourceGenerator::StopSawing() {
    // A start still waiting would switch the sound back on at a full station.
    StopRoutine(_sawingStart);
    _sawingStart = {};
    if (engine::AudioSource* audio = SawingAudio.Get(); audio && audio->isPlaying()) audio->Stop();
}

engine::Routine ResourceGenerator::StartSawingAfter(float delay) {
    co_await engine::WaitForSeconds{delay};
    // The wait is over, so the handle is cleared; otherwise StartSawingSoon would see a pending
    // start and stay silent after the next stop.
    _sawingStart = {};
    if (engine::AudioSource* audio = SawingAudio.Get()) audio->Play();
}

void ResourceGenerator::OnTriggerEnter(engine::Collider& other) {
    // A second entry during a hand-over is ignored, so two Deliver routines never draw on the same
    // store.
    if (!other.gameObject().GetComponent<PlayerController>() || IsHandingOver()) return;
    _deliverCoroutine = StartRoutine(Deliver());
}

void ResourceGenerator::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().GetComponent<PlayerController>()) return;
    StopRoutine(_deliverCoroutine);
    _deliverCoroutine = {};
    Save();
}

engine::Routine ResourceGenerator::Deliver() {
    for (;;) {
        co_await engine::WaitForSeconds{HAND_OVER_INTERVAL};
        // An empty store does not end the routine: a player who stays receives new units as they
        // are made.
        if (Count <= 0) continue;
        const int32_t amount = std::min(BatchSize(Count), Count);
        // Spawned before Count drops, so units are removed only once an item exists to carry them.
        Pickable* item = Pickable::Spawn(ItemTemplate());
        if (!item) continue;  // the store keeps what no item could carry
        Count -= amount;
        item->HandToPlayer(transform().Position() + glm::vec3(0, ITEM_HEIGHT, 0), amount, [this] { Save(); });
        UpdateText();
        SetSawingState(SAWING_HANDING_OVER);
        // Taking a batch makes room again, so a saw silenced by a full store is started after its
        // delay.
        StartSawingSoon();
    }
}
