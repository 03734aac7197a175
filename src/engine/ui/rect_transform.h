#pragma once

#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"

namespace engine {

class Canvas;

// An axis-aligned rectangle, in whatever space the caller says.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// Where an element lies on the screen, as it is drawn and hit: the upright rectangle `rect` turned
// by `turn` about `pivot`. An element that is not turned keeps the identity and its exact rectangle.
struct ScreenPose {
    UiRect rect;
    glm::mat2 turn{1.0f};
    glm::vec2 pivot{0.0f};
    bool Turned() const { return turn != glm::mat2(1.0f); }
    // Inside the turned rectangle, edges included.
    bool Contains(glm::vec2 p) const;
};

// Lays an interface element out inside its parent's rectangle. Units are pixels of the canvas's
// reference screen; y grows upwards and anchors (0, 0) are the parent's bottom-left corner, so game
// code can move elements with the ordinary transform tweens. The transform's local position is the
// pivot's place in the parent: it is derived from AnchoredPosition, and moving the transform (a
// tween) moves AnchoredPosition with it at the next layout.
class RectTransform final : public Behaviour {
public:
    glm::vec2 AnchorMin{0.5f, 0.5f};
    glm::vec2 AnchorMax{0.5f, 0.5f};
    glm::vec2 Pivot{0.5f, 0.5f};
    glm::vec2 SizeDelta{100.0f, 100.0f};

    static void Describe(Fields<RectTransform>& f);

    glm::vec2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(glm::vec2 p);
    // Size of the rectangle in local units: the anchors' share of the parent plus SizeDelta.
    glm::vec2 Size() const;
    // The rectangle around the pivot in this element's own space (before its transform).
    UiRect LocalRect() const;
    // Where the pivot sits relative to the parent's pivot when AnchoredPosition is zero.
    glm::vec2 AnchorReference() const;

    // The box around the element on the screen, pixels with (0, 0) top-left: its rectangle when it
    // is not turned. Needs a canvas above it, else empty.
    UiRect ScreenRect() const;
    // The element as it is painted and hit: turned about z with its parents, about its pivot, on a
    // screen-space canvas. A world-space canvas faces the camera and draws its elements upright,
    // as the box around their projected corners. Needs a canvas above it, else empty.
    ScreenPose Pose() const;
    // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    void WorldCorners(glm::vec3 out[4]) const;
    // The same corners on the screen, pixels with (0, 0) top-left. Needs a canvas above it.
    void ScreenCorners(const Canvas& canvas, glm::vec2 out[4]) const;

    // Writes the transform's local position from the layout, first taking up any move made to the
    // transform since the last layout. The canvas calls it top-down every frame.
    void ApplyLayout();

    Canvas* GetCanvas() const;
    RectTransform* ParentRect() const;

protected:
    void Awake() override;

private:
    friend class Canvas;
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 lastWritten_{0.0f};
    bool laidOut_ = false;
    // Set by a canvas on its own rect: the size is the canvas's, not the parent's share.
    bool canvasRoot_ = false;
    glm::vec2 rootSize_{0.0f};
};

}  // namespace engine
