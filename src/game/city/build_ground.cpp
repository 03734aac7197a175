/*
 * Tracks the building progress of one ground: Awake collects the build points beneath it,
 * Initialize rewinds to the first of them, and each successful Advance shows a building and steps
 * on. Initialize reads the list that Awake fills, so it has to run after it.
 */
#include "game/city/build_ground.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "game/city/build_point.h"
#include "game/city/building.h"
#include "game/core/storage.h"

void BuildGround::Awake() {
    defaultLocalPosition = transform().LocalPosition();
    BuildPoints.clear();
    for (BuildPoint* p : gameObject().GetComponentsInChildren<BuildPoint>(true)) BuildPoints.emplace_back(p);
    if (BuildPoints.empty())
        engine::Log::Warning("BuildGround \"{}\" has no build points", gameObject().Name());
}

void BuildGround::Initialize() {
    ActivePointIndex = 0;
    ActiveBuildPoint = BuildPoints.empty() ? nullptr : BuildPoints[0].Get();
    WasBombed = false;
    IsFullyBuilt = BuildPoints.empty();
}

void BuildGround::Toggle(bool show, bool immediate) {
    const float size = show ? 1.0f : 0.0f;
    // A tween still running from an earlier toggle would go on scaling against the new size.
    if (engine::Tweens::Find()) engine::Tweens::Kill(transform());
    if (immediate || !engine::Tweens::Find())
        transform().SetLocalScale(glm::vec3(size));
    else
        engine::Tweens::Scale(transform(), size, kToggleTime);
}

Building* BuildGround::Advance(int32_t choice) {
    BuildPoint* point = ActiveBuildPoint.Get();
    Building* building = point && !IsFullyBuilt ? point->Choice(choice) : nullptr;
    if (!building) {
        engine::Log::Warning("BuildGround \"{}\": nothing to build for choice {}", gameObject().Name(),
                             choice);
        return nullptr;
    }
    building->Show();
    ++ActivePointIndex;
    // With three points the third building raises the index to 3, past the end of the list, so the
    // ground is marked full and the active point is left alone.
    if (ActivePointIndex == int32_t(BuildPoints.size()))
        IsFullyBuilt = true;
    else
        ActiveBuildPoint = BuildPoints[size_t(ActivePointIndex)].Get();
    return building;
}

bool BuildGround::AreCoinsReady() const {
    return !Storage::GroundCoinsUsed.Get(GroundIndex);
}
