/*
 * Switches between the main game and the city by turning root objects on and off. Entering
 * subscribes to the builder's exit event, switches the builder on, initializes it and then turns
 * off the main roots that are still on, remembering them in switchedOff_. Leaving, by a direct
 * call or through that event, turns the builder off and the remembered roots back on.
 */
#include "game/city/city_builder_state_changer.h"

#include "engine/core/log.h"
#include "engine/platform/input.h"
#include "game/city/city_builder.h"
#include "game/player/player_controller.h"
#include "game/world/level.h"

void CityBuilderStateChanger::Describe(engine::Fields<CityBuilderStateChanger>& f) {
    f.Field("builderState", &CityBuilderStateChanger::builderState);
    f.Field("mainState", &CityBuilderStateChanger::mainState);
    f.Op("ChangeToBuilder", &CityBuilderStateChanger::ChangeToBuilder);
    f.Op("ChangeToMain", &CityBuilderStateChanger::ChangeToMain);
}

// A woodcutter held still is watching something play out (a stage the lab opened being revealed).
bool CityBuilderStateChanger::MainGameAtRest() {
    const Level* level = Level::Instance();
    const PlayerController* player = PlayerController::Instance();
    // A missing Level or PlayerController counts as at rest, so its absence does not block entry.
    return (!level || level->AtRest()) && (!player || player->MovementEnabled);
}

void CityBuilderStateChanger::ChangeToBuilder(bool attackMode) {
    CityBuilder* builder = builderState.Get();
    if (!builder) return;
    if (!InBuilder() && !MainGameAtRest()) {
        engine::Log::Info("City builder: the world is busy; not entering the city now");
        return;
    }
    exit_ = builder->ExitRequested.Subscribe([this] { ChangeToMain(); });
    builder->gameObject().SetActive(true);
    builder->AttackMode = attackMode;
    builder->Initialize();
    // Roots already off are skipped. With A on and B off, only A is recorded; entering again from
    // inside the city finds both off and leaves the list at A.
    for (const auto& ref : mainState)
        if (engine::GameObject* g = ref.Get(); g && g->ActiveSelf()) {
            g->SetActive(false);
            switchedOff_.push_back(ref);
        }
}

void CityBuilderStateChanger::ChangeToMain() {
    if (CityBuilder* builder = builderState.Get()) builder->gameObject().SetActive(false);
    for (const auto& ref : switchedOff_)
        if (engine::GameObject* g = ref.Get()) g->SetActive(true);
    // Emptied so that a second call finds nothing to switch on.
    switchedOff_.clear();
}

bool CityBuilderStateChanger::InBuilder() const {
    const CityBuilder* builder = builderState.Get();
    return builder && builder->gameObject().ActiveInHierarchy();
}

void CityBuilderStateChanger::Update() {
    if (engine::Input::GetKeyDown(engine::Key::K)) ChangeToBuilder(true);
    if (engine::Input::GetKeyDown(engine::Key::L)) ChangeToMain();
}
