#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

class BuildPoint;
class BuilderPlatformCanvas;
class Building;

// A floating platform of the city: its build points are built one after another; once the last is
// built the ground is full and its manager moves on to the next one.
class BuildGround final : public engine::Behaviour {
public:
    static constexpr float kToggleTime = 0.3f;

    // Every build point under the ground, in hierarchy order.
    std::vector<engine::Ref<BuildPoint>> BuildPoints;
    bool WasBombed = false;
    engine::Ref<BuildPoint> ActiveBuildPoint;
    int32_t ActivePointIndex = 0;
    bool IsFullyBuilt = false;
    // The buttons floating over it, found under it by the controller.
    engine::Ref<BuilderPlatformCanvas> builderPlatformCanvas;
    int32_t GroundIndex = 0;
    glm::vec3 defaultLocalPosition{0.0f};

    static void Describe(engine::Fields<BuildGround>&) {}

    void Initialize();
    // Grows to full size or shrinks away; immediate sets the size at once.
    void Toggle(bool show, bool immediate);
    // Builds `choice` at the active point and moves to the next point (the last stays active once
    // the ground is full); returns the building, or nullptr (changing nothing) when the ground is
    // full already or the point offers no such choice.
    Building* Advance(int32_t choice);
    // Its coins were not collected since the last refill.
    bool AreCoinsReady() const;

protected:
    void Awake() override;
};
