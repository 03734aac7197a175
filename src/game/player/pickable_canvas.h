#pragma once

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/tween/sequence.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/shared/poolable_object.h"

// The "+N" pop-up with the resource's icon that rises over a source and fades, then goes back to
// the pool. Pool template "PickupAnimation".
class PickableCanvas final : public PoolableObject {
public:
    static constexpr const char* TEMPLATE_NAME = "PickupAnimation";
    static constexpr float MAX_START_DELAY = 0.2f;
    static constexpr float RISE = 1.25f;
    static constexpr float FADE_AT = 0.6f;
    static constexpr float FADE_TIME = 0.4f;
    static constexpr float LIFE_TIME = 1.5f;

    engine::Ref<engine::CanvasGroup> CanvasGroup;
    engine::Ref<engine::Text> CountText;
    engine::Ref<engine::Image> Image;
    engine::Sequence seq;

    static void Describe(engine::Fields<PickableCanvas>& f);

    // Takes a pop-up from the game pool and starts it; nullptr without a pool or template.
    static PickableCanvas* Show(const glm::vec3& startPos, int32_t count, const std::string& sprite);
    void Initialize(const glm::vec3& startPos, int32_t count, const std::string& sprite);

    void OnDespawned() override;
};
