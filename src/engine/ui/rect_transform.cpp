/*
 * Resolves anchors, pivot and size into a transform position, and turns the placed element back
 * into screen geometry. Sizes are found by asking the parent rect in turn, up to a canvas root,
 * whose size is given, or an element with no parent rect. ApplyLayout and SetAnchoredPosition
 * record what they wrote in lastWritten_, so a later layout can tell an outside move from its own.
 * The screen queries run from local corners through the transform to the canvas's projection.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {
UiRect Bounds(const glm::vec2 (&corners)[4]) {
    // Starts from a real corner, since starting from zero would stretch the box to the origin.
    UiRect out{corners[0], corners[0]};
    for (const glm::vec2& c : corners) {
        out.min = glm::min(out.min, c);
        out.max = glm::max(out.max, c);
    }
    return out;
}
}  // namespace

bool ScreenPose::Contains(glm::vec2 p) const {
    if (!Turned()) return rect.Contains(p);
    // Undoes the turn so the upright test applies. With pivot (0, 0), turn columns (0, 1) and (-1,
    // 0), and a 20 by 10 rect, the point (-5, 10) becomes (10, 5): inside.
    return rect.Contains(pivot + glm::inverse(turn) * (p - pivot));
}

void RectTransform::Describe(Fields<RectTransform>& f) {
    f.Field("AnchorMin", &RectTransform::AnchorMin);
    f.Field("AnchorMax", &RectTransform::AnchorMax);
    f.Field("Pivot", &RectTransform::Pivot);
    f.Field("SizeDelta", &RectTransform::SizeDelta);
    f.Field("AnchoredPosition", &RectTransform::anchoredPosition_);
}

void RectTransform::Awake() {
    ApplyLayout();
}

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = transform().Parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

glm::vec2 RectTransform::Size() const {
    if (canvasRoot_) return rootSize_;
    const RectTransform* parent = ParentRect();
    const glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0.0f);
    // A parent 800 wide with anchors 0 to 1 and SizeDelta -20 gives 780; equal anchors leave
    // SizeDelta alone.
    return parentSize * (AnchorMax - AnchorMin) + SizeDelta;
}

UiRect RectTransform::LocalRect() const {
    const glm::vec2 size = Size();
    const glm::vec2 min = -Pivot * size;
    return {min, min + size};
}

glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return glm::vec2(0.0f);
    const UiRect p = parent->LocalRect();
    const glm::vec2 lo = p.min + p.Size() * AnchorMin;
    const glm::vec2 hi = p.min + p.Size() * AnchorMax;
    // In a parent 200 wide with a centred pivot, anchors 0 to 1 span -100 to 100, so Pivot 0.5
    // gives 0 and Pivot 0 gives -100.
    return lo + (hi - lo) * Pivot;
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    anchoredPosition_ = p;
    if (canvasRoot_) return;
    const glm::vec3 local = transform().LocalPosition();
    // Recorded before the write, so the next layout doesn't take this move for someone else's.
    lastWritten_ = AnchorReference() + p;
    laidOut_ = true;
    transform().SetLocalPosition({lastWritten_, local.z});
}

void RectTransform::ApplyLayout() {
    if (canvasRoot_) return;
    const glm::vec3 local = transform().LocalPosition();
    // Taken afresh, so an element follows its anchors when the parent's size changes.
    const glm::vec2 ref = AnchorReference();
    // Someone moved the transform since our last write: that move is the new anchored position.
    if (laidOut_ && glm::vec2(local) != lastWritten_) anchoredPosition_ = glm::vec2(local) - ref;
    lastWritten_ = ref + anchoredPosition_;
    laidOut_ = true;
    if (glm::vec2(local) != lastWritten_) transform().SetLocalPosition({lastWritten_, local.z});
}

void RectTransform::WorldCorners(glm::vec3 out[4]) const {
    const UiRect r = LocalRect();
    const glm::mat4& m = transform().LocalToWorld();
    // Pose relies on this order: index 1 is the top-left corner, 0 and 2 its neighbours.
    const glm::vec2 c[4] = {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}};
    for (int i = 0; i < 4; ++i) out[i] = glm::vec3(m * glm::vec4(c[i], 0.0f, 1.0f));
}

void RectTransform::ScreenCorners(const Canvas& canvas, glm::vec2 out[4]) const {
    glm::vec3 corners[4];
    WorldCorners(corners);
    for (int i = 0; i < 4; ++i) out[i] = canvas.WorldToScreen(corners[i]);
}

UiRect RectTransform::ScreenRect() const {
    const Canvas* canvas = GetCanvas();
    if (!canvas) return {};
    glm::vec2 corners[4];
    ScreenCorners(*canvas, corners);
    return Bounds(corners);
}

ScreenPose RectTransform::Pose() const {
    const Canvas* canvas = GetCanvas();
    if (!canvas) return {};
    glm::vec2 c[4];
    ScreenCorners(*canvas, c);
    ScreenPose pose{Bounds(c)};
    if (canvas->Mode == CanvasMode::WorldSpace) return pose;
    // Screen y grows downwards: `across` runs along the top edge, `down` along the left one.
    const glm::vec2 across = c[2] - c[1], down = c[0] - c[1];
    const bool upright = across.y == 0.0f && down.x == 0.0f && across.x >= 0.0f && down.y >= 0.0f;
    const float width = glm::length(across), height = glm::length(down);
    // Upright elements keep their exact box; a side of zero length could not be normalised below.
    if (upright || width <= 0.0f || height <= 0.0f) return pose;
    pose.rect = {c[1], c[1] + glm::vec2(width, height)};
    pose.pivot = c[1];
    // The columns are unit vectors along the top and left edges, so the turn carries the unturned
    // rect onto the real corners about the top-left one.
    pose.turn = glm::mat2(across / width, down / height);
    return pose;
}

}  // namespace engine
