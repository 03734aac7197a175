/*
 * Pages by writing the content's anchored x. A press stops the running snap and records where
 * pointer and content were, a drag places the content relative to those, and a release picks a
 * page for GoToPage to settle on. PageChanged is raised when the page is chosen, not when the
 * tween arrives.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace engine {

void ScrollView::Describe(Fields<ScrollView>& f) {
    f.Field("Content", &ScrollView::Content);
    f.Field("Horizontal", &ScrollView::Horizontal);
    f.Field("PageSnapping", &ScrollView::PageSnapping);
    f.Field("SwipeThreshold", &ScrollView::SwipeThreshold);
    f.Field("SnapDuration", &ScrollView::SnapDuration);
    f.Op("GoToPage", &ScrollView::GoToPageOp);
    f.Op("NextPage", &ScrollView::NextPage);
    f.Op("PreviousPage", &ScrollView::PreviousPage);
}

int ScrollView::PageCount() const {
    const RectTransform* content = Content.Get();
    if (!content) return 0;
    int n = 0;
    // Adds a bool, so inactive children are not counted as pages.
    for (const Transform* child : content->transform().Children()) n += child->gameObject().ActiveSelf();
    return n;
}

float ScrollView::PageWidth() const {
    const RectTransform* rect = GetComponent<RectTransform>();
    return rect ? rect->Size().x : 0.0f;
}

float ScrollView::ContentXForPage(int page) const {
    // Content moves left to reveal later pages: page 2 at width 320 sits at -640.
    return -float(page) * PageWidth();
}

void ScrollView::SetPage(int page) {
    if (page == currentPage_) return;
    // Stored before raising, so a listener that reads CurrentPage gets the new page.
    currentPage_ = page;
    PageChanged.Raise(page);
}

void ScrollView::GoToPage(int page, bool animate) {
    RectTransform* content = Content.Get();
    if (!content) return;
    // The inner max keeps the upper bound at 0 when there are no pages, as clamp needs ordered
    // bounds.
    page = std::clamp(page, 0, std::max(PageCount() - 1, 0));
    // Two snaps running at once would both write x.
    snap_.Kill();
    const float x = ContentXForPage(page);
    const glm::vec2 at = content->AnchoredPosition();
    if (animate && Tweens::Find() && SnapDuration > 0.0f) {
        Ref<RectTransform> ref(content);
        snap_ = Tweens::To<float>([ref] { return ref ? ref->AnchoredPosition().x : 0.0f; },
                                  [ref](float v) {
                                      // Reads y on each step, so a vertical move made meanwhile is
                                      // kept.
                                      if (ref) ref->SetAnchoredPosition({v, ref->AnchoredPosition().y});
                                  },
                                  x, SnapDuration, content)
                    .SetEase(Ease::OutCubic);
    } else {
        content->SetAnchoredPosition({x, at.y});
    }
    SetPage(page);
}

void ScrollView::GoToPageOp(int page) {
    GoToPage(page, true);
}

void ScrollView::NextPage() {
    GoToPage(currentPage_ + 1, true);
}

void ScrollView::PreviousPage() {
    GoToPage(currentPage_ - 1, true);
}

void ScrollView::OnPointerDown(const PointerEvent& e) {
    RectTransform* content = Content.Get();
    if (!content || !Horizontal) return;
    snap_.Kill();
    dragStartX_ = e.position.x;
    // Taken after the kill, so grabbing the content mid-snap continues from where it stands.
    contentStartX_ = content->AnchoredPosition().x;
}

void ScrollView::OnDrag(const PointerEvent& e) {
    RectTransform* content = Content.Get();
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!content || !rect || !Horizontal) return;
    // Screen pixels to the content's units.
    const float pixelsPerUnit = PageWidth() > 0.0f ? rect->ScreenRect().Size().x / PageWidth() : 1.0f;
    if (pixelsPerUnit <= 0.0f) return;
    // Measured from the press rather than summed from deltas. A viewport 400 units wide shown over
    // 800 pixels has 2 pixels per unit, so a 100 pixel drag moves 50 units.
    const float x = contentStartX_ + (e.position.x - dragStartX_) / pixelsPerUnit;
    content->SetAnchoredPosition({x, content->AnchoredPosition().y});
}

void ScrollView::OnPointerUp(const PointerEvent&) {
    const RectTransform* content = Content.Get();
    const float width = PageWidth();
    if (!content || !Horizontal || !PageSnapping || width <= 0.0f) return;
    const float x = content->AnchoredPosition().x;
    // With width 400 and page 1 at -400, releasing at -490 rounds 1.225 to page 1; the drag of -90
    // exceeds 0.2 * 400 = 80, so page 2 is chosen.
    int page = int(std::lround(-x / width));
    const float dragged = x - contentStartX_;
    // A short flick still turns the page it started on.
    if (page == currentPage_ && std::abs(dragged) > SwipeThreshold * width) page += dragged < 0 ? 1 : -1;
    // Clamps a turn past either end, and brings the content back even when the page stays the
    // same.
    GoToPage(page, true);
}

void ScrollView::OnDestroy() {
    snap_.Kill();
}

}  // namespace engine
