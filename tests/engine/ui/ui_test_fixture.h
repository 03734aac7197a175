/*
 * Gives interface tests a small scene to build and a finger to poke it with. The Make helpers
 * create objects in the runtime's active scene and return references to their components, which
 * the scene's objects hold. The pointer helpers queue events on engine::Input and then step the
 * runtime, so their effects can be checked as soon as the call returns. Input and the screen size
 * are global, so they are reset both before and after each test.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/input.h"
#include "engine/platform/platform_system.h"
#include "engine/platform/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace ui_test {

constexpr float kDt = 1.0f / 60.0f;

// A headless runtime with input, tweens and the interface, a 1080x1920 screen and one canvas.
// Pointer input goes through engine::Input's backend queue, as real events do.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        engine::Input::Reset();
        engine::Screen::SetDisplaySize(1080, 1920);
        rt.AddSystem<engine::PlatformSystem>();
        rt.AddSystem<engine::Tweens>();
        rt.AddSystem<engine::EventSystem>();
    }
    ~UiFixture() override {
        engine::Input::Reset();
        engine::Screen::SetDisplaySize(1080, 1920);
    }

    engine::Canvas& MakeCanvas(const std::string& name = "Canvas") {
        engine::GameObject* g = rt.ActiveScene().CreateObject(name, nullptr);
        g->AddComponent<engine::RectTransform>();
        return *g->AddComponent<engine::Canvas>();
    }

    // The position is set last, so its setter runs with the anchors, pivot and size already in
    // place.
    engine::RectTransform& MakeRect(const std::string& name, engine::Transform& parent, glm::vec2 anchorMin,
                                    glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 size, glm::vec2 pos) {
        engine::GameObject* g = rt.ActiveScene().CreateObject(name, &parent);
        auto* r = g->AddComponent<engine::RectTransform>();
        r->AnchorMin = anchorMin;
        r->AnchorMax = anchorMax;
        r->Pivot = pivot;
        r->SizeDelta = size;
        r->SetAnchoredPosition(pos);
        return *r;
    }

    // A centred box with a catching image.
    engine::RectTransform& MakeBox(const std::string& name, engine::Transform& parent, glm::vec2 size,
                                   glm::vec2 pos = {0, 0}) {
        // Both anchors and the pivot are at the middle, so pos is an offset from the parent's
        // centre.
        engine::RectTransform& r =
            MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos);
        r.gameObject().AddComponent<engine::Image>();
        return r;
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) rt.Step(kDt);
    }
    // All pointer helpers use pointer 0, so Press, MoveTo and Release in turn make up one gesture.
    void Press(glm::vec2 p) {
        engine::Input::QueuePointerDown(0, p, engine::PointerKind::Touch);
        Frame();
    }
    void MoveTo(glm::vec2 p) {
        engine::Input::QueuePointerMove(0, p, engine::PointerKind::Touch);
        Frame();
    }
    // The move is queued ahead of the lift, so the pointer is already at p when it goes up, even
    // if no MoveTo came first. Both events are handled in the same step.
    void Release(glm::vec2 p) {
        engine::Input::QueuePointerMove(0, p, engine::PointerKind::Touch);
        engine::Input::QueuePointerUp(0, p, engine::PointerKind::Touch);
        Frame();
    }
    // Press and Release each run a frame, so a tap takes two steps and the down and up are never
    // in the same one.
    void Tap(glm::vec2 p) {
        Press(p);
        Release(p);
    }

    engine::Runtime rt;
};

}  // namespace ui_test
