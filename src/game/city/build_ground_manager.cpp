/*
 * Sends each build to the ground under construction and steps to the next one in list order once
 * that ground is full. ActiveGroundIndex and ActiveGround change together, and the platform
 * methods read them to choose which grounds grow or shrink.
 */
#include "game/city/build_ground_manager.h"

#include "engine/core/log.h"
#include "game/city/build_ground.h"

void BuildGroundManager::Describe(engine::Fields<BuildGroundManager>& f) {
    f.Field("Grounds", &BuildGroundManager::Grounds);
}

void BuildGroundManager::Awake() {
    Initialize();
}

void BuildGroundManager::Initialize() {
    ActiveGroundIndex = 0;
    ActiveGround = Grounds.empty() ? nullptr : Grounds[0].Get();
}

Building* BuildGroundManager::Build(int32_t choice) {
    BuildGround* ground = ActiveGround.Get();
    Building* built = ground ? ground->Advance(choice) : nullptr;
    if (built && ground->IsFullyBuilt) Advance();
    return built;
}

void BuildGroundManager::Advance() {
    // With three grounds, index 2 stops here: the last ground stays active and, being full,
    // answers further builds with nullptr.
    if (ActiveGroundIndex + 1 >= int32_t(Grounds.size())) {
        engine::Log::Info("{}", ALL_BUILT_LOG);
        return;
    }
    ++ActiveGroundIndex;
    ActiveGround = Grounds[size_t(ActiveGroundIndex)].Get();
}

void BuildGroundManager::HidePlatformsForBuild() {
    for (const auto& ref : Grounds)
        if (BuildGround* g = ref.Get()) g->Toggle(g == ActiveGround.Get(), false);
}

void BuildGroundManager::ShowPlatforms(bool firstTime, bool all) {
    // The first time, sizes are set at once instead of animated.
    for (size_t i = 0; i < Grounds.size(); ++i)
        if (BuildGround* g = Grounds[i].Get()) g->Toggle(all || int32_t(i) <= ActiveGroundIndex, firstTime);
}
