#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/image.h"

// The entrance of the "watch a video" offer: a spinning circle, then its button, over a dimmed
// background. The W key replays it (a developer shortcut).
class VideoAnimationPanel final : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> circle;
    engine::Ref<engine::Transform> button;
    engine::Ref<engine::Image> bg;

    static void Describe(engine::Fields<VideoAnimationPanel>& f);

    void Animate();

protected:
    void Update() override;
};
