#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/event.h"
#include "engine/core/type_registry.h"
#include "engine/physics/ray.h"
#include "game/core/singleton_behaviour.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

enum class SwipeDirection : int { LEFT = 0, UP = 1, RIGHT = 2, DOWN = 3 };

// Points are screen pixels, (0,0) top-left. UP means towards the top of the screen.
struct Swipe {
    glm::vec2 start{0.0f};
    glm::vec2 end{0.0f};
    SwipeDirection Direction = SwipeDirection::LEFT;
};

struct RaycastHit2D {
    engine::Collider2D* collider = nullptr;
    glm::vec2 point{0.0f};
    explicit operator bool() const { return collider != nullptr; }
};

// The pointer as four per-frame flags the game polls, swipes, and picking of the objects under
// the pointer. A press that starts over the interface never reaches the world: it is not reported,
// unless the interface hands it over (a drag off a world-space panel walks): it begins then.
// Desktop builds (Linux, Windows, macOS) read mouse button 0; phones read touch 0.
class Controls final : public SingletonBehaviour<Controls> {
public:
    bool InputLocked = false;
    bool TouchDown = false;
    bool TouchUp = false;
    bool IsDragging = false;
    engine::Event<const Swipe&> onSwipe;
    RaycastHit2D hit;
    RaycastHit2D hit2;
    bool touching = false;
    glm::vec2 touchPos{0.0f};
    Swipe swipe;
    glm::vec2 tmp{0.0f};  // direction of the last swipe, normalised, y up
    glm::vec2 firstPressPos{0.0f};
    glm::vec2 secondPressPos{0.0f};

    static void Describe(engine::Fields<Controls>& f);

    bool Multitouch() const;
    glm::vec2 TouchPosition() const;

    RaycastHit2D Raycast(glm::vec2 worldPoint);
    engine::GameObject* Raycast3D();
    bool Is3DObjectClicked(const engine::GameObject* object);
    bool IsAny3DObjectClicked();
    bool IsGameObjectClicked(const engine::GameObject* object, bool flag = false);

    [[nodiscard]] engine::Subscription SubscribeOnSwipe(std::function<void(const Swipe&)> listener);
    void ClearOnSwipeListeners();

    // The ray from the main camera through the pointer; false when there is no main camera.
    static bool PointerRay(engine::Ray& ray);

private:
    void SingletonAwake() override;
    void Update() override;
    void ReadMouse();
    void ReadTouch();
    void DetectSwipe();
    static glm::vec2 ScreenToWorld2D(glm::vec2 screen);

    bool _pressFromUI = false;
};
