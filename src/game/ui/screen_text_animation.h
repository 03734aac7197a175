#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/tween/sequence.h"
#include "engine/ui/text.h"
#include "game/core/singleton_behaviour.h"

// A one-line message that pops up, rises and fades ("You don't have keys!"). Its object sits on
// the overlay canvas and is off while no message shows.
class ScreenTextAnimation final : public SingletonBehaviour<ScreenTextAnimation> {
public:
    static constexpr float kPopTime = 0.2f;
    static constexpr float kRise = 100.0f;  // screen pixels
    static constexpr float kRiseTime = 1.5f;
    static constexpr float kFadeAt = 2.4f;
    static constexpr float kFadeTime = 0.5f;

    engine::Ref<engine::Text> messageText;
    engine::Sequence sequence;

    static void Describe(engine::Fields<ScreenTextAnimation>& f);

    // At fractions of the screen width and height (0.5, 0.3: centred, low third); nothing happens
    // without an instance.
    static void Animate(const std::string& message, glm::vec2 percentScreenPosition);
    // startPosition in screen pixels of the overlay canvas, y up.
    void Initialize(const std::string& message, glm::vec2 startPosition);
    void Deactivate();

protected:
    void SingletonAwake() override;
    void OnDestroy() override;
};
