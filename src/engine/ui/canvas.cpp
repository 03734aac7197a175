#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/draw_2d.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/world_label_cover.h"

namespace engine {
namespace {
uint64_t& CreationCounter() {
    static uint64_t counter = 0;
    return counter;
}

// A number hides as soon as any of it is covered, so its digits never read as the cover's; a word
// fades by the share covered, as a picture does, so a title does not vanish at a cover's corner.
bool HidesWhenTouched(const Graphic& graphic) {
    const Text* text = dynamic_cast<const Text*>(&graphic);
    return text &&
           std::any_of(text->Value.begin(), text->Value.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Goes through children without a RectTransform too, so rects nested under plain objects still get
// their layout. The starting node is left to the caller.
void LayoutSubtree(Transform& node) {
    for (Transform* child : node.Children()) {
        if (auto* rect = child->gameObject().GetComponent<RectTransform>()) rect->ApplyLayout();
        LayoutSubtree(*child);
    }
}

// Screen pixels per local unit at the element, so text and outlines follow scale tweens.
float PixelScale(const Canvas& canvas, const Transform& t) {
    // Projects the local origin and a point one unit up, then measures between them. In screen
    // space, a root scale of 0.5 and an element scale of 2 give 1 pixel per unit.
    const glm::vec2 a = canvas.WorldToScreen(t.TransformPoint({0, 0, 0}));
    const glm::vec2 b = canvas.WorldToScreen(t.TransformPoint({0, 1, 0}));
    return glm::length(b - a);
}
}  // namespace

void Canvas::Describe(Fields<Canvas>& f) {
    f.Field("Mode", &Canvas::Mode);
    f.Field("ReferenceResolution", &Canvas::ReferenceResolution);
    f.Field("MatchWidthOrHeight", &Canvas::MatchWidthOrHeight);
    f.Field("SortOrder", &Canvas::SortOrder);
}

void Canvas::Awake() {
    order_ = ++CreationCounter();
    // Canvases below may have cached themselves as roots before this one existed; the new epoch
    // makes them look again.
    ++Epoch();
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) rect = gameObject().AddComponent<RectTransform>();
    PlaceOnScreen();
    EventSystem::Ensure();
}

// Kept in draw order, so listing the roots rarely needs a sort. A canvas stays listed while it is
// switched off, so a pooled one (a unit's bar) coming and going moves nothing in the list.
void Canvas::OnEnable() {
    if (!listed_) {
        auto& listed = EnabledCanvases();
        listed.insert(std::upper_bound(listed.begin(), listed.end(), this, DrawsBefore), this);
        listed_ = true;
    }
    PlaceOnScreen();
}

void Canvas::OnDestroy() {
    ++Epoch();
}

void Canvas::OnTransformParentChanged() {
    rootKnown_ = false;
}

Canvas::~Canvas() {
    // Repeated from OnDisable so that no dangling pointer can stay in the list; erasing an absent
    // pointer does nothing.
    std::erase(EnabledCanvases(), this);
    ++Epoch();
}

// Labels in the world lie under the heads-up display, whatever their sort order.
bool Canvas::DrawsBefore(const Canvas* a, const Canvas* b) {
    const bool screenA = a->Mode == CanvasMode::ScreenSpace, screenB = b->Mode == CanvasMode::ScreenSpace;
    // With different modes, a comes first exactly when b is the screen-space one.
    if (screenA != screenB) return screenB;
    return a->SortOrder != b->SortOrder ? a->SortOrder < b->SortOrder : a->order_ < b->order_;
}

uint64_t& Canvas::Epoch() {
    static uint64_t epoch = 0;
    return epoch;
}

bool Canvas::IsRoot() const {
    if (!rootKnown_ || rootEpoch_ != Epoch()) {
        const Transform* parent = transform().Parent();
        // The search starts at the parent, so this canvas does not find itself.
        root_ = !parent || !parent->gameObject().GetComponentInParent<Canvas>();
        rootKnown_ = true;
        rootEpoch_ = Epoch();
    }
    return root_;
}

std::vector<Canvas*>& Canvas::EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

RectTransform& Canvas::Rect() const {
    return *GetComponent<RectTransform>();
}

float Canvas::ScaleFactor() const {
    if (Mode == CanvasMode::WorldSpace) return 1.0f;
    // Clamping to 1 keeps the logarithms finite when the window or the reference size is zero.
    const float w = float(std::max(Screen::width(), 1));
    const float h = float(std::max(Screen::height(), 1));
    const float byWidth = std::log2(w / std::max(ReferenceResolution.x, 1.0f));
    const float byHeight = std::log2(h / std::max(ReferenceResolution.y, 1.0f));
    const float m = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms makes doubling and halving cancel out. For a 2160x1920 screen, a
    // 1080x1920 reference and m 0.5, the logs are 1 and 0, giving 2^0.5, about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * m);
}

void Canvas::PlaceOnScreen() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect || !IsRoot()) {
        // A canvas moved below another one must lose the root mark it got earlier.
        if (rect) rect->canvasRoot_ = false;
        return;
    }
    rect->canvasRoot_ = true;
    if (Mode == CanvasMode::WorldSpace) {
        rect->rootSize_ = rect->SizeDelta;
        return;
    }
    const float s = ScaleFactor();
    const glm::vec2 screen{float(Screen::width()), float(Screen::height())};
    // The size is in reference units and the scale brings it back to pixels: a 540x960 screen with
    // the default reference has s 0.5, a root size of 1080x1920 and its centre at (270, 480).
    rect->rootSize_ = screen / s;
    rect->Pivot = {0.5f, 0.5f};
    Transform& t = transform();
    const glm::vec3 centre(screen * 0.5f, 0.0f);
    // Each setter runs only on a difference, so repeated layout passes leave an unchanged
    // transform alone.
    if (t.Position() != centre) t.SetPosition(centre);
    if (t.Rotation() != glm::quat(1, 0, 0, 0)) t.SetRotation(glm::quat(1, 0, 0, 0));
    if (t.LocalScale() != glm::vec3(s, s, 1.0f)) t.SetLocalScale({s, s, 1.0f});
}

glm::vec2 Canvas::WorldToScreen(const glm::vec3& world) const {
    const float h = float(Screen::height());
    const Camera* camera = Mode == CanvasMode::WorldSpace ? Camera::Main() : nullptr;
    // Screen-space positions are already pixels and need just the y flip. A world-space canvas
    // takes this path too when there is no main camera.
    if (!camera) return {world.x, h - world.y};
    const glm::vec4 clip = camera->Projection() * camera->View() * glm::vec4(world, 1.0f);
    // Near the camera plane w approaches 0 and the division would blow up, so the point goes far
    // off screen.
    if (std::abs(clip.w) < 1e-6f) return {-1e6f, -1e6f};
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Maps -1..1 with y up to pixels with y down: ndc (0, 1) lands at the middle of the top edge.
    return {(ndc.x * 0.5f + 0.5f) * float(Screen::width()), (0.5f - ndc.y * 0.5f) * h};
}

void Canvas::ApplyLayout() {
    PlaceOnScreen();
    LayoutSubtree(transform());
}

void Canvas::CollectRoots(std::vector<Canvas*>& out) {
    out.clear();
    if (!Runtime::Exists()) return;
    for (Canvas* c : EnabledCanvases())
        if (c->IsActiveAndEnabled() && c->IsRoot()) out.push_back(c);
    if (!std::is_sorted(out.begin(), out.end(), DrawsBefore))
        std::stable_sort(out.begin(), out.end(), DrawsBefore);
}

const std::vector<Canvas*>& Canvas::All() {
    static std::vector<Canvas*> roots;
    CollectRoots(roots);
    return roots;
}

// Layout creates and destroys no canvas, so the list stays good through the pass.
void Canvas::ApplyLayoutAll() {
    for (Canvas* c : All()) c->ApplyLayout();
}

// Each root lays out its own tree, so the listed canvases are taken as they stand, without
// sorting them into draw order; hundreds of pooled bars are passed over at a glance.
void Canvas::ApplyPointerLayout() {
    if (!Runtime::Exists()) return;
    const std::vector<Canvas*>& listed = EnabledCanvases();
    for (size_t i = 0; i < listed.size(); ++i) {
        Canvas* c = listed[i];
        if (c->IsActiveAndEnabled() && c->TakesPointer() && c->IsRoot()) c->ApplyLayout();
    }
}

bool Canvas::TakesPointer() const {
    const CanvasGroup* group = Group();
    return !group || !group->Enabled() || group->BlocksRaycasts;
}

// Found again only when a group was made or went since, or the one found is on its way out.
const CanvasGroup* Canvas::Group() const {
    if (groupGeneration_ != CanvasGroup::Generation() || (group_ && group_->IsDestroying())) {
        group_ = GetComponent<CanvasGroup>();
        groupGeneration_ = CanvasGroup::Generation();
    }
    return group_;
}

void Canvas::Paint(DrawList2D& out) const {
    PaintSubtree(transform(), out);
}

void Canvas::PaintSubtree(const Transform& node, DrawList2D& out) const {
    const GameObject& g = node.gameObject();
    if (!g.ActiveInHierarchy()) return;
    const size_t first = out.quads.size();
    const Graphic* graphic = g.GetComponent<Graphic>();
    const RectTransform* rect = g.GetComponent<RectTransform>();
    if (graphic && rect && graphic->Enabled()) {
        const ScreenPose pose = rect->Pose();
        float alpha = CanvasGroup::EffectiveAlpha(g);
        if (Mode == CanvasMode::WorldSpace && alpha > 0.0f) {
            const float covered = WorldLabelCover::Covered(pose.rect);
            alpha = HidesWhenTouched(*graphic) && covered > 0.0f ? 0.0f : alpha * (1.0f - covered);
        }
        if (alpha > 0.0f) graphic->Paint(out, {pose, alpha, PixelScale(*this, node)});
    }
    for (const Transform* child : node.Children()) PaintSubtree(*child, out);
    const ScrollView* scroll = g.GetComponent<ScrollView>();
    if (scroll && rect && scroll->Enabled() && out.quads.size() > first) {
        const UiRect r = rect->ScreenRect();
        out.clips.push_back({first, out.quads.size() - first, r.min, r.max});
    }
}

}  // namespace engine
