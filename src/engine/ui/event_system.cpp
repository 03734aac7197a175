#include "engine/ui/event_system.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/world_label_cover.h"

namespace engine {
namespace {
struct Catcher {
    Graphic* graphic;
    UiRect clip;
};

// In paint order, each with the viewport it is seen through (scroll views clip their content).
void CollectCatchers(const Transform& node, UiRect clip, std::vector<Catcher>& out) {
    const GameObject& g = node.gameObject();
    if (!g.ActiveInHierarchy()) return;
    if (Graphic* graphic = g.GetComponent<Graphic>();
        graphic && graphic->Enabled() && graphic->RaycastTarget && graphic->Rect())
        out.push_back({graphic, clip});
    if (const ScrollView* scroll = g.GetComponent<ScrollView>(); scroll && scroll->Enabled())
        if (const RectTransform* rect = g.GetComponent<RectTransform>()) {
            const UiRect view = rect->ScreenRect();
            clip = {glm::max(clip.min, view.min), glm::min(clip.max, view.max)};
        }
    for (const Transform* child : node.Children()) CollectCatchers(*child, clip, out);
}

// The nearest component at or above `g` that hears the pointer and will take it.
Behaviour* HandlerFor(const GameObject& g) {
    for (const Transform* t = &g.transform(); t; t = t->Parent())
        for (const auto& c : t->gameObject().Components()) {
            auto* handler = dynamic_cast<PointerHandler*>(c.get());
            if (handler && c->IsActiveAndEnabled() && !c->IsDestroying() && handler->AcceptsPointer())
                return c.get();
        }
    return nullptr;
}

PointerHandler* AsHandler(Behaviour* b) {
    return dynamic_cast<PointerHandler*>(b);
}
}  // namespace

EventSystem* EventSystem::current_ = nullptr;

EventSystem::EventSystem() {
    current_ = this;
}

EventSystem::~EventSystem() {
    if (current_ == this) current_ = nullptr;
}

EventSystem* EventSystem::Find() {
    return current_;
}

EventSystem& EventSystem::Ensure() {
    if (current_) return *current_;
    return Runtime::Current().AddSystem<EventSystem>();
}

bool EventSystem::IsPointerOverUI() {
    if (!current_) return false;
    // A hover is only looked up when someone asks: most frames nobody does.
    if (current_->hoverPending_) {
        current_->hoverPending_ = false;
        const Graphic* hover = Raycast(current_->hoverAt_);
        const PointerHandler* h = hover ? AsHandler(HandlerFor(hover->gameObject())) : nullptr;
        current_->overUi_ = hover && !(h && h->LetsWorldSeePointer());
    }
    return current_->overUi_;
}

Graphic* EventSystem::Raycast(glm::vec2 screenPoint, Behaviour** seenThrough) {
    if (seenThrough) *seenThrough = nullptr;
    // Nothing here calls out, so the lists stay good through the search; kept, they allocate
    // nothing. Canvases that let no raycast through (hundreds of health bars) are not walked.
    const std::vector<Canvas*>& canvases = Canvas::All();
    static std::vector<Catcher> catchers;
    const UiRect everywhere{glm::vec2(-1e9f), glm::vec2(1e9f)};
    Graphic* stick = nullptr;  // a hit that lets the world see the pointer, kept while the world is searched
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const bool world = (*it)->Mode == CanvasMode::WorldSpace;
        if ((stick && !world) || !(*it)->TakesPointer()) continue;
        catchers.clear();
        CollectCatchers((*it)->transform(), everywhere, catchers);
        // Drawn last is on top.
        for (auto c = catchers.rbegin(); c != catchers.rend(); ++c) {
            if (!c->clip.Contains(screenPoint) || !c->graphic->Rect()->Pose().Contains(screenPoint) ||
                !CanvasGroup::EffectiveBlocksRaycasts(c->graphic->gameObject()))
                continue;
            // A world label hidden under a heads-up panel is not there for the finger either.
            if (world && WorldLabelCover::Covers(screenPoint)) continue;
            if (stick) {
                // Only what answers the finger (a button, not its greyed face) keeps it from the stick.
                if (!HandlerFor(c->graphic->gameObject())) continue;
                if (seenThrough) *seenThrough = HandlerFor(stick->gameObject());
                return c->graphic;
            }
            const PointerHandler* h = AsHandler(HandlerFor(c->graphic->gameObject()));
            if (!world && h && h->LetsWorldSeePointer()) {
                stick = c->graphic;
                break;
            }
            return c->graphic;
        }
    }
    return stick;
}

void EventSystem::BeforeStart() {
    Canvas::ApplyPointerLayout();
    Route();
}

void EventSystem::AfterLateUpdate() {
    // The second layout catches what moved during the frame; only a drawn frame needs it.
    Renderer* renderer = Renderer::Find();
    if (!renderer) return;
    Canvas::ApplyLayoutAll();
    for (const Canvas* canvas : Canvas::All()) canvas->Paint(renderer->Overlay());
}

void EventSystem::OnSceneUnloading(Scene&) {
    pointers_.clear();
    overUi_ = false;
    hoverPending_ = false;
}

bool EventSystem::Holds(int64_t pointerId) {
    return current_ && current_->Find(pointerId);
}

EventSystem::Pointer* EventSystem::Find(int64_t id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

void EventSystem::Route() {
    hoverPending_ = false;
    // Touch 0 also drives the mouse; read one or the other, never both.
    if (Input::touchCount() > 0)
        RouteTouches();
    else
        RouteMouse();
}

void EventSystem::RouteTouches() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.phase == TouchPhase::Began) {
            const bool over = Press(t.fingerId, t.position).overUi;
            if (i == 0) {
                overUi_ = over;
                mainId_ = t.fingerId;
            }
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            Release(t.fingerId, t.position);
        } else if (Pointer* ptr = Find(t.fingerId)) {
            Move(*ptr, t.position);
        }
    }
}

void EventSystem::RouteMouse() {
    const glm::vec2 p = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        overUi_ = Press(kMouseId, p).overUi;
        mainId_ = kMouseId;
    } else if (Pointer* ptr = Input::GetMouseButton(0) ? Find(kMouseId) : nullptr)
        Move(*ptr, p);
    if (Input::GetMouseButtonUp(0)) {
        Release(kMouseId, p);
        return;  // the release frame still counts as over the interface when the press did
    }
    if (!Input::GetMouseButton(0)) {
        hoverPending_ = true;
        hoverAt_ = p;
    }
}

EventSystem::Pointer& EventSystem::Press(int64_t id, glm::vec2 p) {
    if (Find(id)) Release(id, p);  // a lost release: finish the old press first
    Behaviour* seenThrough = nullptr;
    const Graphic* hit = Raycast(p, &seenThrough);
    Behaviour* handler = hit ? HandlerFor(hit->gameObject()) : nullptr;
    PointerHandler* h = AsHandler(handler);
    Pointer& ptr = pointers_.emplace_back();
    ptr.id = id;
    ptr.pressed = Ref<Behaviour>(handler);
    ptr.dragTaker = Ref<Behaviour>(seenThrough);
    ptr.event = {id, p, p, {0.0f, 0.0f}, false};
    ptr.inside = handler != nullptr;
    ptr.overUi = hit && !(h && h->LetsWorldSeePointer());
    // Copied: the handler may press or release other pointers and move the vector.
    const PointerEvent e = ptr.event;
    const size_t index = pointers_.size() - 1;
    if (h) h->OnPointerDown(e);
    return pointers_[index];
}

void EventSystem::Move(Pointer& ptr, glm::vec2 p) {
    PointerHandler* h = AsHandler(ptr.pressed.Get());
    if (!h || p == ptr.event.position) return;
    ptr.event.delta = p - ptr.event.position;
    ptr.event.position = p;
    if (!ptr.event.dragging && glm::length(p - ptr.event.pressPosition) > DragThreshold) {
        ptr.event.dragging = true;
        HandOverDrag(ptr);
        if (!(h = AsHandler(ptr.pressed.Get()))) return;
    }
    h->OnDrag(ptr.event);
    Behaviour* owner = ptr.pressed.Get();
    if (!owner) return;  // the drag may have destroyed it
    const Graphic* hit = Raycast(p);
    const bool inside =
        hit && (&hit->transform() == &owner->transform() || hit->transform().IsChildOf(owner->transform()));
    if (ptr.inside && !inside) h->OnPointerExit(ptr.event);
    if (!ptr.inside && inside) h->OnPointerEnter(ptr.event);
    ptr.inside = inside;
}

// A drag leaves what took the press for a dragging ancestor (a pager under its buttons) or, on a
// world-space element seen through the stick's area, for the stick: a thumb that slides off a
// station panel walks and never buys.
void EventSystem::HandOverDrag(Pointer& ptr) {
    Behaviour* pressed = ptr.pressed.Get();
    if (!pressed || AsHandler(pressed)->CapturesDrag()) return;
    Behaviour* taker = nullptr;
    for (const Transform* t = pressed->transform().Parent(); t && !taker; t = t->Parent())
        for (const auto& c : t->gameObject().Components()) {
            auto* handler = dynamic_cast<PointerHandler*>(c.get());
            if (handler && c->IsActiveAndEnabled() && handler->AcceptsPointer() && handler->CapturesDrag()) {
                taker = c.get();
                break;
            }
        }
    if (!taker) {
        taker = ptr.dragTaker.Get();
        if (!taker || !taker->IsActiveAndEnabled() || !AsHandler(taker)->AcceptsPointer()) return;
        ptr.overUi = false;
        if (ptr.id == mainId_) overUi_ = false;
    }
    PointerHandler* from = AsHandler(pressed);
    if (ptr.inside) from->OnPointerExit(ptr.event);
    from->OnPointerUp(ptr.event);
    ptr.pressed = Ref<Behaviour>(taker);
    ptr.inside = true;
    PointerEvent start = ptr.event;
    start.position = ptr.event.pressPosition;
    AsHandler(taker)->OnPointerDown(start);
}

void EventSystem::Release(int64_t id, glm::vec2 p) {
    Pointer* ptr = Find(id);
    if (!ptr) return;
    Move(*ptr, p);
    ptr = Find(id);
    if (!ptr) return;
    PointerHandler* h = AsHandler(ptr->pressed.Get());
    const PointerEvent e = ptr->event;
    const bool inside = ptr->inside;
    pointers_.erase(pointers_.begin() + (ptr - pointers_.data()));
    if (!h) return;
    h->OnPointerUp(e);
    if (inside) h->OnPointerClick(e);
}

}  // namespace engine
