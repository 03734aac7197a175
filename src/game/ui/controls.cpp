/*
 * Turns the mouse on desktop platforms, or the first finger on phones, into one set of press, drag
 * and release flags, refreshed by Update while input is not locked. A press that begins on the
 * interface is held back until the pointer leaves it. DetectSwipe then builds swipes from those
 * flags, and the picking methods use them with the camera and physics to tell which object lies
 * under the pointer.
 */
#include "game/ui/controls.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "game/core/screen_utils.h"

namespace {

using engine::RuntimePlatform;

bool Desktop() {
    switch (engine::Application::platform()) {
        case RuntimePlatform::LinuxPlayer:
        case RuntimePlatform::WindowsPlayer:
        case RuntimePlatform::WindowsEditor:
        case RuntimePlatform::OSXPlayer:
        case RuntimePlatform::OSXEditor:
            return true;
        default:
            return false;
    }
}

bool Phone() {
    const RuntimePlatform p = engine::Application::platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

engine::Camera* MainCamera() {
    // The camera set in ScreenUtils wins; the engine's main camera is only the fallback.
    if (engine::Camera* c = ScreenUtils::MainCamera.Get()) return c;
    return engine::Camera::Main();
}

}  // namespace

void Controls::Describe(engine::Fields<Controls>& f) {
    f.Event("onSwipe", &Controls::onSwipe);
}

void Controls::SingletonAwake() {
    InputLocked = false;
}

bool Controls::Multitouch() const {
    return engine::Input::touchCount() > 1;
}

glm::vec2 Controls::TouchPosition() const {
    // A phone with no finger down reports (0, 0), which can't be told from a real touch there, so
    // callers should look at the flags first.
    if (!Phone()) return engine::Input::mousePosition();
    return engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position : glm::vec2(0.0f);
}

void Controls::Update() {
    if (InputLocked) return;
    if (Desktop()) ReadMouse();
    if (Phone()) ReadTouch();
    // Runs last because it works on the TouchDown and TouchUp just read for this frame.
    DetectSwipe();
}

void Controls::ReadMouse() {
    const bool down = engine::Input::GetMouseButtonDown(0), up = engine::Input::GetMouseButtonUp(0);
    // A press on the interface belongs to the interface, its release too.
    if (down && engine::EventSystem::IsPointerOverUI()) _pressFromUI = true;
    // A press that began on the interface and has since slid off it becomes a world press.
    // Pressing a button in frame 1 and leaving it in frame 5 raises TouchDown in frame 5, not in
    // frame 1.
    const bool handedToWorld = _pressFromUI && !down && !engine::EventSystem::IsPointerOverUI();
    if (_pressFromUI && !handedToWorld) {
        TouchDown = TouchUp = false;
        // Testing the held state as well as the release clears the flag even if the release frame
        // was missed, so the next world press isn't swallowed.
        if (up || !engine::Input::GetMouseButton(0)) _pressFromUI = false;
        return;
    }
    _pressFromUI = false;
    TouchDown = down || handedToWorld;
    if (TouchDown) IsDragging = true;
    TouchUp = up;
    // Comes after the press has set IsDragging, so a press and release in the same frame end with
    // no drag.
    if (up) IsDragging = false;
}

void Controls::ReadTouch() {
    // GetTouch(0) below needs at least one finger, so an empty screen resets everything and
    // returns here.
    if (engine::Input::touchCount() == 0) {
        TouchDown = TouchUp = IsDragging = false;
        _pressFromUI = false;
        return;
    }
    const engine::Touch t = engine::Input::GetTouch(0);
    const bool began = t.phase == engine::TouchPhase::Began;
    const bool ended = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
    if (began && engine::EventSystem::IsPointerOverUI()) _pressFromUI = true;
    // The same hand-over as for the mouse: a finger sliding off the interface counts as a press
    // from that frame on.
    const bool handedToWorld = _pressFromUI && !began && !engine::EventSystem::IsPointerOverUI();
    if (_pressFromUI && !handedToWorld) {
        TouchDown = TouchUp = false;
        return;
    }
    _pressFromUI = false;
    TouchDown = began || handedToWorld;
    if (TouchDown) IsDragging = true;
    TouchUp = ended;
}

void Controls::DetectSwipe() {
    if (!onSwipe.HasListeners()) return;
    if (TouchDown) firstPressPos = TouchPosition();
    if (!TouchUp) return;
    secondPressPos = TouchPosition();
    const glm::vec2 d = secondPressPos - firstPressPos;
    // A tap without movement has no direction, and normalizing a zero vector would yield NaN.
    if (glm::dot(d, d) < 1e-10f) return;
    swipe.start = firstPressPos;
    swipe.end = secondPressPos;
    // Screen y grows downwards; the directions read the way the finger moved on the glass.
    tmp = glm::normalize(glm::vec2(d.x, -d.y));
    // For a unit vector, a component under 0.5 means within 30 degrees of the other axis. A move
    // of (10, -40) gives tmp (0.24, 0.97): x is narrow and y positive, so the swipe is UP.
    const bool narrowX = tmp.x > -0.5f && tmp.x<0.5f, narrowY = tmp.y> - 0.5f && tmp.y < 0.5f;
    if (tmp.y > 0 && narrowX) swipe.Direction = SwipeDirection::UP;
    if (tmp.y < 0 && narrowX) swipe.Direction = SwipeDirection::DOWN;
    if (tmp.x < 0 && narrowY) swipe.Direction = SwipeDirection::LEFT;
    if (tmp.x > 0 && narrowY) swipe.Direction = SwipeDirection::RIGHT;
    onSwipe.Raise(swipe);
}

engine::Subscription Controls::SubscribeOnSwipe(std::function<void(const Swipe&)> listener) {
    return onSwipe.Subscribe(std::move(listener));
}

void Controls::ClearOnSwipeListeners() {
    onSwipe.Clear();
}

bool Controls::PointerRay(engine::Ray& ray) {
    const engine::Camera* cam = MainCamera();
    if (!cam) return false;
    glm::vec3 n, f;
    cam->ScreenPointToLine(engine::Input::mousePosition(), n, f);
    ray = engine::Ray(n, f - n);
    return true;
}

glm::vec2 Controls::ScreenToWorld2D(glm::vec2 screen) {
    const engine::Camera* cam = MainCamera();
    // With no camera the screen point comes back unconverted.
    if (!cam) return screen;
    glm::vec3 n, f;
    cam->ScreenPointToLine(screen, n, f);
    // Depth 0 is the camera's own plane; back off the near distance along the view ray.
    const glm::vec3 p = n - glm::normalize(f - n) * cam->NearClip;
    return {p.x, p.y};
}

RaycastHit2D Controls::Raycast(glm::vec2 worldPoint) {
    hit = RaycastHit2D{engine::Physics::OverlapPoint2D(worldPoint, engine::Physics::kAllLayers), worldPoint};
    return hit;
}

engine::GameObject* Controls::Raycast3D() {
    // Picks on press, drag and release frames alike, so the two 3D click tests below also hold
    // while the pointer is dragged over an object.
    if (!TouchDown && !IsDragging && !TouchUp) return nullptr;
    engine::Ray ray;
    if (!engine::Physics::Find() || !PointerRay(ray)) return nullptr;
    engine::RaycastHit h;
    // Colliders farther than 100 units along the ray are not found.
    if (!engine::Physics::Raycast(ray, 100.0f, engine::Physics::kAllLayers, &h) || !h.collider)
        return nullptr;
    engine::GameObject* object = &h.collider->gameObject();
    engine::Log::Info("Pointer is over {}", object->Name());
    return object;
}

bool Controls::Is3DObjectClicked(const engine::GameObject* object) {
    const engine::GameObject* hitObject = Raycast3D();
    return hitObject && hitObject == object;
}

bool Controls::IsAny3DObjectClicked() {
    return Raycast3D() != nullptr;
}

bool Controls::IsGameObjectClicked(const engine::GameObject* object, bool) {
    if (!TouchDown && !IsDragging) return false;
    if (!engine::Physics::Find()) return false;
    const RaycastHit2D h = Raycast(ScreenToWorld2D(TouchPosition()));
    // Another object under the main pointer clears touching but doesn't settle the answer, since a
    // second finger may rest on the wanted one.
    if (h) {
        touching = &h.collider->gameObject() == object;
        if (touching) return true;
    } else {
        touching = false;
    }
    if (engine::Input::touchCount() <= 1) return false;
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        touchPos = ScreenToWorld2D(engine::Input::GetTouch(i).position);
        hit2 = RaycastHit2D{engine::Physics::OverlapPoint2D(touchPos, engine::Physics::kAllLayers), touchPos};
        // A match found here returns true without setting touching, which follows the main pointer
        // alone.
        if (hit2 && &hit2.collider->gameObject() == object) return true;
    }
    return false;
}
