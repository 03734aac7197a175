#pragma once

#include <iterator>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/field_codecs.h"
#include "engine/core/type_registry.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Camera;
class CanvasGroup;
struct DrawList2D;

enum class CanvasMode { ScreenSpace, WorldSpace };

template <>
struct EnumNames<CanvasMode> {
    static constexpr std::pair<const char*, CanvasMode> names[] = {
        {"ScreenSpace", CanvasMode::ScreenSpace},
        {"WorldSpace", CanvasMode::WorldSpace},
    };
    static constexpr size_t count = std::size(names);
};

// Root of an interface tree. Screen space: laid out in pixels of ReferenceResolution and scaled to
// the real screen (MatchWidthOrHeight 0 follows the width, 1 the height, between blends the two);
// the canvas places its own transform so that world positions below it are screen pixels with
// y up. World space: the canvas's rect sits on its object in the world and is projected through
// the main camera each frame. Needs a RectTransform on the same object (added when missing).
class Canvas final : public Behaviour {
public:
    CanvasMode Mode = CanvasMode::ScreenSpace;
    glm::vec2 ReferenceResolution{1080.0f, 1920.0f};
    float MatchWidthOrHeight = 0.5f;
    // Higher draws later, on top, and takes the pointer first; world-space canvases always lie
    // under screen-space ones.
    int SortOrder = 0;

    static void Describe(Fields<Canvas>& f);

    // Reference pixels to screen pixels (screen space); 1 in world space.
    float ScaleFactor() const;
    RectTransform& Rect() const;
    // World point to screen pixels, (0, 0) top-left.
    glm::vec2 WorldToScreen(const glm::vec3& world) const;

    // Places the canvas and lays out every element below it, parents first.
    void ApplyLayout();
    // Appends this canvas's visible graphics, in hierarchy order.
    void Paint(DrawList2D& out) const;

    // No canvas above it: it places itself and lays out its tree.
    bool IsRoot() const;
    // Live root canvases in draw order (SortOrder, then creation): a list kept from call to call,
    // so listing them allocates nothing; it is good until the next call.
    static const std::vector<Canvas*>& All();
    static void ApplyLayoutAll();
    // Lays out the canvases the pointer can reach, before it is routed. One whose own group
    // lets no raycast through (a unit's health bar) waits for the layout before painting, so
    // hundreds of bars cost nothing while no frame is drawn.
    static void ApplyPointerLayout();
    // Whether anything below it can catch the pointer: not when its own group lets no raycast
    // through (a group below that ignores its parents is not looked for).
    bool TakesPointer() const;

    ~Canvas() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

private:
    void PlaceOnScreen();
    // The group on the canvas's own object, kept from call to call.
    const CanvasGroup* Group() const;
    void PaintSubtree(const Transform& node, DrawList2D& out) const;
    static void CollectRoots(std::vector<Canvas*>& out);
    static bool DrawsBefore(const Canvas* a, const Canvas* b);
    uint64_t order_ = 0;
    // Whether a canvas is above it, worked out once: hundreds of world-space bars are laid out
    // every frame. Forgotten when it moves and whenever a canvas comes or goes.
    mutable bool rootKnown_ = false;
    mutable bool root_ = false;
    mutable uint64_t rootEpoch_ = 0;
    bool listed_ = false;
    mutable const CanvasGroup* group_ = nullptr;
    mutable uint64_t groupGeneration_ = ~uint64_t(0);
    static uint64_t& Epoch();

    // Canvases enabled at some time and not destroyed, in draw order: All() runs several times a
    // frame and must not walk every object of the scene to find them.
    static std::vector<Canvas*>& EnabledCanvases();
};

}  // namespace engine
