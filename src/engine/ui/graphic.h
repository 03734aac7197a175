#pragma once

#include <glm/vec4.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/render/draw_2d.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// What a graphic knows when it paints: where it lies on the screen, the inherited alpha and the
// reference-to-screen scale (text sizes and outlines are given in reference pixels). A graphic lays
// its quads out in the upright `pose.rect` and hands each to Turn.
struct PaintContext {
    ScreenPose pose;
    float alpha = 1.0f;
    float scale = 1.0f;

    void Turn(Quad2D& q) const {
        q.turn = pose.turn;
        q.pivot = pose.pivot;
    }
};

// Something drawn on a canvas that can also catch the pointer.
class Graphic : public Behaviour {
public:
    bool RaycastTarget = true;

    static void Describe(Fields<Graphic>& f) { f.Field("RaycastTarget", &Graphic::RaycastTarget); }

    virtual glm::vec4 GetColor() const = 0;
    virtual void SetColor(const glm::vec4& c) = 0;
    virtual void Paint(DrawList2D& out, const PaintContext& ctx) const = 0;

    RectTransform* Rect() const { return GetComponent<RectTransform>(); }
};

}  // namespace engine
