#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

class BuildGround;
class CityBuilder;

// The city's grounds in construction order and the one under construction.
class BuildGroundManager final : public engine::Behaviour {
public:
    static constexpr const char* ALL_BUILT_LOG = "Everything is already built!";

    std::vector<engine::Ref<BuildGround>> Grounds;
    engine::Ref<CityBuilder> dialog;
    engine::Ref<BuildGround> ActiveGround;
    int32_t ActiveGroundIndex = 0;

    static void Describe(engine::Fields<BuildGroundManager>& f);

    void Initialize();
    // The next ground becomes the one under construction; past the last one nothing changes.
    void Advance();
    // Only the ground under construction stays, the others shrink away.
    void HidePlatformsForBuild();
    // Shows the grounds built so far and the current one (every ground in attack mode).
    void ShowPlatforms(bool firstTime);

protected:
    void Awake() override;
};
