#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

class BuildGround;
class Building;

// The city's grounds in construction order and the one under construction.
class BuildGroundManager final : public engine::Behaviour {
public:
    static constexpr const char* ALL_BUILT_LOG = "Everything is already built!";

    std::vector<engine::Ref<BuildGround>> Grounds;
    engine::Ref<BuildGround> ActiveGround;
    int32_t ActiveGroundIndex = 0;

    static void Describe(engine::Fields<BuildGroundManager>& f);

    void Initialize();
    // Builds `choice` on the ground under construction and moves on when that ground is full;
    // returns the building, or nullptr when there was nothing to build.
    Building* Build(int32_t choice);
    // The next ground becomes the one under construction; past the last one nothing changes.
    void Advance();
    // Only the ground under construction stays, the others shrink away.
    void HidePlatformsForBuild();
    // Shows the grounds built so far and the current one, or every ground (a rival's city).
    void ShowPlatforms(bool firstTime, bool all);

protected:
    void Awake() override;
};
