#pragma once

#include <string>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/engine_systems.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace ui_test {

constexpr float kDt = 1.0f / 60.0f;

// A headless runtime with input, tweens and the interface, a 1080x1920 screen and one canvas.
// Pointer input goes through engine::Input's backend queue, as real events do. A fixture built
// on it may ask for more systems, and add them through its own builder (the game's names its
// physics layers).
class UiFixture : public ::testing::Test {
protected:
    using AddSystems = void (*)(engine::Runtime&, const engine::EngineSystems&);

    explicit UiFixture(engine::EngineSystems systems = {}, AddSystems add = nullptr) {
        engine::Input::Reset();
        engine::Screen::SetDisplaySize(1080, 1920);
        systems.platform = systems.events = systems.tweens = true;
        if (add)
            add(rt, systems);
        else
            systems.AddTo(rt);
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
