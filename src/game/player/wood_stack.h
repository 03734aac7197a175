#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "game/core/singleton_behaviour.h"

class Pickable;

// The pile of wood waiting at the start of every world after the first. Walking into it sends
// every item to the player; the stored flag keeps a collected pile from coming back on restart.
class WoodStack final : public SingletonBehaviour<WoodStack> {
public:
    static constexpr const char* ALREADY_SPAWNED_KEY = "alreadySpawned";
    static constexpr const char* ITEM_TEMPLATE = "PickableWood";
    static constexpr float SCALE_DELAY = 0.3f;
    static constexpr float SCALE_TIME = 0.4f;
    // The most items one pile lays out: ten layers of six by six. A bigger world's pile, or one
    // left uncollected from the world before, is counted rather than spawned item by item, and its
    // items share the rest of its wood between them when collected.
    static constexpr int32_t MAX_ITEMS = 360;

    std::vector<engine::Ref<Pickable>> stack;
    float Z_SPACING = 0.165f;
    float Y_SPACING = 0.165f;
    float X_SPACING = 0.165f;
    float Z_OFFSET = 0.0f;
    float Y_OFFSET = 0.0f;
    float X_OFFSET = 0.0f;
    int32_t MAX_X_ROWS = 1;
    int32_t MAX_Z_ROWS = 1;
    bool CustomScale = false;
    glm::vec3 customScaleValue{1.0f};
    int32_t StartCount = 0;
    bool alreadySpawned = false;
    bool REFRESH_DEBUG_UPDATE = false;

    static void Describe(engine::Fields<WoodStack>& f);

    // The pile's size and grid for a world (Storage::LevelTotal, 0 for the first world).
    struct Layout {
        int32_t count = 0;
        int32_t columns = 1;  // along X
        int32_t rows = 1;     // along Z
    };
    static Layout LayoutFor(int32_t levelTotal);

    const std::vector<engine::Ref<Pickable>>& Stack() const { return stack; }
    bool HasPickable() const { return !stack.empty(); }
    int32_t PickableCount() const { return int32_t(stack.size()); }
    // The wood the pile gives when collected: one for each item and what the cap left unspawned.
    int32_t Wood() const { return PickableCount() + _unspawned; }
    void AddPickable(Pickable& p, bool animateMove, bool animateScale, bool despawn, bool sound,
                     float soundDelay, float soundPitch);
    glm::vec3 CalculatePosition(int32_t i) const;
    void RefreshPositions();
    Pickable* RemovePickable();
    void Save() const;
    void Load();
    void ResetState();
    // Sends every item to the player (what walking into the pile does).
    void Collect();

    void OnTriggerEnter(engine::Collider& other) override;

private:
    void SingletonAwake() override;
    void Start() override;
    void Update() override;

    engine::Subscription _onNextWorld;
    int32_t _unspawned = 0;
};
